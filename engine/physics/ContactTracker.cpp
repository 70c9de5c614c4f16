/*
 * Builds the contact stages over one body store.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/PhysicsWorldSettings.h"

namespace Engine::PhysicsDetail {

// Diff and delivery must share one cache: the stayEntries bits index its memo entries.
ContactTracker::ContactTracker(const BodyStore& bodies, const PhysicsWorldSettings& settings)
    : _pairs(bodies, settings),
      _listeners(bodies, settings.expectedBodies * 2),
      _diff(bodies, _listeners, settings.expectedContacts),
      _delivery(bodies, _listeners) {}

}  // namespace Engine::PhysicsDetail
