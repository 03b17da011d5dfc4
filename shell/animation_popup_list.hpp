#pragma once
// Reveals groups of panel elements one after another, 0.125 s of real time apart, each
// time the list is shown. A group marked as a break point pauses the list until the
// game releases the most recent pause (RemoveLastBreakPoint). In the default mode
// (onlyAnimationList) hiding the list hides every group and the next showing replays
// from the first; otherwise groups already shown stay and the sequence continues.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/lifetime.hpp"

namespace carpool {

class AnimationPopupList : public platform::Component {
  public:
    // A scene object of a group; empty when it was never set or is gone.
    class Element {
      public:
        // Implicit, so a group can be written as a list of objects.
        Element(platform::GameObject* object = nullptr)
            : object_(object), lifetime_(object ? object->lifetime() : platform::Lifetime{}) {}
        platform::GameObject* get() const { return lifetime_.expired() ? nullptr : object_; }

      private:
        platform::GameObject* object_;
        platform::Lifetime lifetime_;
    };

    struct ChildList {
        std::vector<Element> child;
        bool isBreakPoint = false;
        bool activated = false;  // shown by the break-point-aware step
    };
    struct Parent {
        std::vector<ChildList> childList;
    };

    bool onlyAnimationList = true;
    Parent parentList;
    int currentIndex = 0;  // the next group to show
    // The lists that are paused, the most recent last.
    static std::vector<AnimationPopupList*> breakPoints;

    void ActivateElementOld();
    void ActivateElement();
    void DisableAllChildrenOld();
    void DisableAllChildren();
    void AddBreakPoint();
    void RemoveBreakPoint();
    // Releases the most recent pause.
    static void RemoveLastBreakPoint();

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // Shows a group's objects; a missing one is reported and skipped.
    void Show(const ChildList& group, int index);
    void ShowNextLater();
};

}  // namespace carpool
