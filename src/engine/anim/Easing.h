#pragma once

namespace engine {

// Easing curves for tweens, mapping progress 0..1 to 0..1 (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutElastic,
    OutBounce,
    InOutSine,
    SmootherStep,
};

// The default ease of a tween (a gentle start and finish).
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
