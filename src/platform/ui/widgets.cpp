#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace platform {

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

void Text::onAttached() {
    linkToRect(*this);
}

void Image::setNativeSize() {
    RectTransform* rect = rectOf(object());
    if (!sprite || !rect)
        return;
    // Closing the anchors leaves no span between them, so sizeDelta alone gives the size: a 64 by
    // 32 sprite makes it {64, 32}.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(sprite->pixelWidth),
                       static_cast<float>(sprite->pixelHeight)};
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
}

void Image::onAttached() {
    linkToRect(*this);
}

Button::Button(const Button& other)
    : Component(other), interactable(other.interactable), onClick(other.onClick),
      disabledSprite(other.disabledSprite) {}

void Button::addListener(Action action) {
    // Empty actions are dropped here, while onClick can be filled directly, so click() still tests
    // each one.
    if (action)
        listeners_.push_back(std::move(action));
}

void Button::click() {
    // An action may add listeners or rebind this button: each runs from its own copy, and only
    // the actions present when the click began run.
    const std::size_t bound = onClick.size();
    const std::size_t added = listeners_.size();
    // The size is read again on each pass because an action may shrink the list while it runs.
    for (std::size_t k = 0; k < bound && k < onClick.size(); ++k)
        if (Action action = onClick[k])
            action();
    for (std::size_t k = 0; k < added && k < listeners_.size(); ++k)
        if (Action action = listeners_[k])
            action();
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("disabledSprite", &Button::disabledSprite);
}

void Button::onAttached() {
    linkToRect(*this);
}

float leastScale(const SceneObject& root, float pixelsPerUnit, float pixelsPerMm,
                 ThumbFloor floor) {
    float scale = 1.0f;
    const auto grow = [&](float units, float leastMm) {
        if (units > 0.0f && pixelsPerUnit > 0.0f)
            scale = std::max(scale, std::ceil(leastMm * pixelsPerMm / pixelsPerUnit) / units);
    };
    std::vector<const SceneObject*> below{&root};
    while (!below.empty()) {
        const SceneObject* o = below.back();
        below.pop_back();
        if (!o->activeSelf())
            continue;
        const RectTransform* rect = rectOf(*o);
        if (rect && o->get<Button>())
            grow(std::min(rect->rect().width, rect->rect().height), floor.targetMm);
        if (const Text* text = o->get<Text>(); text && !text->text.empty())
            grow(text->fontSize, floor.textMm);
        for (int k = 0; k < o->childCount(); ++k)
            below.push_back(o->child(k));
    }
    return scale;
}

} // namespace platform
