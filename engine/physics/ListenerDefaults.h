#pragma once

namespace Engine::PhysicsDetail {

// Set by the empty default lasting-contact callbacks (ICollisionListener::OnCollisionStay,
// ITriggerListener::OnTriggerStay), so that the world learns which listener types ignore lasting
// contacts and stops calling them for those. Main thread only, like the whole world.
inline bool g_defaultStayReached = false;

}  // namespace Engine::PhysicsDetail
