#pragma once
// "colorMatrixFilter": tweens a colour-matrix filter towards a matrix given outright ("matrix")
// or built from adjustments: brightness, contrast, hue (degrees), saturation, threshold and
// colorize (a colour with an amount). "relative": the adjustments start from the filter's
// current matrix instead of the identity.

#include <vector>

#include "tween/plugins/end_array_plugin.h"
#include "tween/plugins/filter_plugin.h"

namespace tween::plugins {

class ColorMatrixFilterPlugin : public FilterPlugin {
public:
    using Matrix = std::vector<double>;
    static constexpr double API = 1.0;
    static const Matrix _idMatrix;
    static constexpr double _lumR = 0.212671;
    static constexpr double _lumG = 0.71516;
    static constexpr double _lumB = 0.072169;

    ColorMatrixFilterPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;

    // Each returns the matrix unchanged when its number is NaN, else the matrix followed by
    // the operation.
    static Matrix colorize(const Matrix& m, double color, double amount = 1);
    static Matrix setThreshold(const Matrix& m, double n);
    static Matrix setHue(const Matrix& m, double degrees);
    static Matrix setBrightness(const Matrix& m, double n);
    static Matrix setSaturation(const Matrix& m, double n);
    static Matrix setContrast(const Matrix& m, double n);
    // m first, then the operation a (its first four rows).
    static Matrix applyMatrix(const Matrix& a, const Matrix& m);

    platform::Ref<platform::Array> _matrix;
    platform::Ref<EndArrayPlugin> _matrixTween;
};

}  // namespace tween::plugins
