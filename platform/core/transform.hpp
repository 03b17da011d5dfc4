#pragma once
// Position, rotation and scale of a scene object relative to its parent, with world
// values computed on demand from the parent's and kept until this object, a parent or the
// parent chain changes. Axes: x right, y up, z forward;
// an object looks along its local +z. Euler angles are degrees, applied as roll (z),
// then pitch (x), then yaw (y): rotation = yaw * pitch * roll.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        moved();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) { setUnitLocalRotation(fromEuler(degrees)); }
    // For a rotation already of unit length (fromEuler's, or one made the same way): kept
    // as given, where setLocalRotation would normalise it again and could move its last bit.
    void setUnitLocalRotation(glm::quat unit) {
        localRotation_ = unit;
        moved();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        moved();
    }

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(fromEuler(degrees)); }
    // Product of the scales up the chain (exact while no parent is rotated and scaled
    // unevenly at once).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }

    // Turns the object so its forward axis points at the target.
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }

    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as
    // possible. A zero forward gives the identity.
    static glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
    static glm::quat fromEuler(glm::vec3 degrees);
    // Angles in [0, 360).
    static glm::vec3 toEuler(glm::quat rotation);

    // The object's place in the world changed without a local value changing (it was
    // moved to another parent): the world values kept for it and below it are dropped.
    void parentChanged() { moved(); }

  private:
    // World values kept, by bit. One is kept only while the parent keeps one too, so an
    // object keeping none has nothing kept below it.
    enum Kept : unsigned char { kMatrix = 1, kInverse = 2, kRotation = 4 };
    void moved() {
        if (kept_) forgetBelow();
    }
    void forgetBelow();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable unsigned char kept_ = 0;
    mutable glm::mat4 toWorld_{1.0f};
    mutable glm::mat4 toLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
