#include "engine/physics/detail/PoseRecord.h"

#include <cstring>

namespace Engine::PhysicsDetail {

void PoseRecord::Keep(const glm::mat4& matrix) {
    _matrix = matrix;
    _levels = 0;
    _overParent = false;
    _above = nullptr;
    _mark = Transform::ChangeMark();
}

void PoseRecord::KeepLocal(const Transform& transform, int levels) {
    const Transform* at = &transform;
    int kept = 0;
    while (kept < levels && kept < MaxLevels && at != nullptr) {
        _locals[kept] = {at->LocalPosition(), at->LocalRotation(), at->LocalScale()};
        ++kept;
        at = at->Parent();
    }
    _levels = static_cast<std::uint8_t>(kept);
    // The same ancestor, unchanged since the last record, still has the matrix kept then (a pointer
    // only compared: a transform made since at the same address reads as changed).
    const bool aboveKept = _overParent && at == _above && at != nullptr && !at->ChangedSince(_mark);
    _overParent = at != nullptr;
    _above = at;
    if (_overParent && !aboveKept)
        _matrix = at->LocalToWorldMatrix();
    _mark = Transform::ChangeMark();
}

bool PoseRecord::MatrixDiffers(const Transform& transform) {
    const glm::mat4& now = transform.LocalToWorldMatrix();
    const glm::mat4 kept = Matrix();
    if (std::memcmp(&now, &kept, sizeof(glm::mat4)) != 0)
        return true;
    Keep(now);
    return false;
}

glm::mat4 PoseRecord::Matrix() const {
    if (_levels == 0)
        return _matrix;
    // Level by level as the transforms build their own: the same operations give the same bits.
    const LocalValues& top = _locals[_levels - 1];
    glm::mat4 matrix = Transform::ComposeLocalToWorld(_overParent ? &_matrix : nullptr, top.position,
                                                      top.rotation, top.scale);
    for (int i = _levels - 2; i >= 0; --i) {
        const LocalValues& local = _locals[i];
        const glm::mat4 above = matrix;
        matrix = Transform::ComposeLocalToWorld(&above, local.position, local.rotation, local.scale);
    }
    return matrix;
}

}  // namespace Engine::PhysicsDetail
