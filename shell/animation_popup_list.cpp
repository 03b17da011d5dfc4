/*
 * Walks `currentIndex` through the groups: a step shows one group, moves the index on and starts a
 * timer for the next step. A break point stops this chain: no timer starts, the index stays on the
 * group just shown and the list joins the shared `breakPoints` stack. A release moves the index on
 * and takes the next step at once. With groups A, B (break point) and C, A shows at 0 s, B at
 * 0.125 s and C on release.
 */
#include "shell/animation_popup_list.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

std::vector<AnimationPopupList*> AnimationPopupList::breakPoints;

namespace {
constexpr float kStep = 0.125f;  // seconds of real time between groups
}

void AnimationPopupList::onEnable() {
    if (onlyAnimationList) {
        ActivateElementOld();
    } else {
        ActivateElement();
    }
}

void AnimationPopupList::onDisable() {
    // Torn down with its scene: the groups go with it, there is nothing to hide.
    if (gameObject().isDestroyQueued()) return;
    if (onlyAnimationList) {
        DisableAllChildrenOld();
        currentIndex = 0;
    } else {
        DisableAllChildren();
    }
}

void AnimationPopupList::onDestroy() {
    // A paused list that is gone can no longer be released.
    std::erase(breakPoints, this);
}

void AnimationPopupList::Show(const ChildList& group, int index) {
    for (std::size_t i = 0; i < group.child.size(); ++i) {
        if (platform::GameObject* object = group.child[i].get()) {
            object->setActive(true);
        } else {
            platform::log::warning("Kivo: AnimationPopupList - element " + std::to_string(i) +
                                   " of group " + std::to_string(index) + " on " +
                                   gameObject().path() + " is null");
        }
    }
}

void AnimationPopupList::ShowNextLater() {
    Kivo::Timer(kStep, [this] { ActivateElement(); }).runOn(*this);
}

// Takes only the first step of a showing; the timer goes on with ActivateElement, so break points
// count from the second group.
void AnimationPopupList::ActivateElementOld() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(parentList.childList.size())) return;
    Show(parentList.childList[currentIndex], currentIndex);
    currentIndex += 1;
    ShowNextLater();
}

void AnimationPopupList::ActivateElement() {
    // Past the last group the chain ends here, as no new timer starts.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(parentList.childList.size())) return;
    ChildList& group = parentList.childList[currentIndex];
    const bool pause = group.isBreakPoint;
    group.activated = true;
    Show(group, currentIndex);
    if (pause) {
        AddBreakPoint();
        platform::log::info("ret");
        return;
    }
    currentIndex += 1;
    ShowNextLater();
}

void AnimationPopupList::DisableAllChildrenOld() {
    for (const ChildList& group : parentList.childList) {
        for (const Element& element : group.child) {
            if (platform::GameObject* object = element.get()) object->setActive(false);
        }
    }
}

// Groups already activated stay visible; the others are hidden until the index reaches them.
void AnimationPopupList::DisableAllChildren() {
    for (const ChildList& group : parentList.childList) {
        if (group.activated) continue;
        for (const Element& element : group.child) {
            if (platform::GameObject* object = element.get()) object->setActive(false);
        }
    }
}

void AnimationPopupList::AddBreakPoint() {
    breakPoints.push_back(this);
}

// A hidden list takes no step here; without onlyAnimationList its next showing starts at the group
// after the break point.
void AnimationPopupList::RemoveBreakPoint() {
    if (gameObject().activeInHierarchy()) ActivateElement();
}

void AnimationPopupList::RemoveLastBreakPoint() {
    if (breakPoints.empty()) return;
    AnimationPopupList* list = breakPoints.back();
    // Must come before the step: with the old index the same group would show and pause again.
    list->currentIndex += 1;
    list->RemoveBreakPoint();
    // When the list paused again at once, this drops the entry just added and the older
    // one stays: the list is listed once.
    breakPoints.pop_back();
}

}  // namespace carpool
