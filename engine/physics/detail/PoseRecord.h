#pragma once

#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine::PhysicsDetail {

// A transform's world matrix as of one moment, to tell later whether game code moved the transform
// since. Right after a write the matrix is not built: the record keeps the moment's change mark and
// what the matrix is made of (the local values of the transform, and of its parent when asked, over
// the world matrix above them). Most tests then cost a walk up the parents' change stamps; both
// matrices are built and compared only when something on that chain did change, so a pose set back
// to bit-identical values still reads as unmoved.
class PoseRecord {
public:
    // The transform's matrix as it stands, already built.
    void Keep(const glm::mat4& matrix);
    // The transform's matrix as it stands, kept as the local values of the transform and of up to
    // `levels` - 1 of its ancestors (at most 2 levels), over the world matrix of the next ancestor.
    void KeepLocal(const Transform& transform, int levels);
    // True when the transform's world matrix is no longer bit for bit the kept one; the caller keeps
    // the new one. Otherwise the record moves on to now, so that the next test is cheap again.
    bool Moved(const Transform& transform) {
        return transform.ChangedSince(_mark) && MatrixDiffers(transform);
    }
    // The kept matrix, built from the kept values when needed.
    glm::mat4 Matrix() const;

private:
    static constexpr int MaxLevels = 2;

    bool MatrixDiffers(const Transform& transform);

    struct LocalValues {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    // What a write touches first; the matrix above is mostly left as it was.
    std::uint64_t _mark = 0;            // Transform::ChangeMark() when kept (0: never, reads as moved)
    const Transform* _above = nullptr;  // whose world matrix _matrix holds under the kept values
    std::uint8_t _levels = 0;           // local values kept; 0 when _matrix is the kept matrix
    bool _overParent = false;           // _matrix is _above's world matrix (else the top values are a root's)
    LocalValues _locals[MaxLevels];     // the transform's own first, then its parent's
    glm::mat4 _matrix{0.0f};            // the kept matrix, or the world matrix above the kept local values
};

}  // namespace Engine::PhysicsDetail
