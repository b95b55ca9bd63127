/*
 * Tweens a colour matrix filter from its current matrix to an end matrix. The end is either given
 * outright or composed from adjustments such as brightness and hue, each of which builds an
 * operation matrix and combines it through applyMatrix. During the tween, _matrixTween updates the
 * _matrix array, whose numbers are then copied into the filter. Matrices are stored row by row,
 * with four factors and an offset for each output channel.
 */
#include "tween/plugins/color_matrix_filter_plugin.h"

#include <cmath>
#include <numbers>

namespace tween::plugins {

using platform::Ref;
using platform::Value;
using Matrix = ColorMatrixFilterPlugin::Matrix;

const Matrix ColorMatrixFilterPlugin::_idMatrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

namespace {

Ref<platform::Array> arrayOf(const Matrix& m) {
    auto array = platform::make<platform::Array>();
    for (double v : m) array->push(Value(v));
    return array;
}

Matrix matrixOf(const platform::Array& array) {
    Matrix m;
    for (const Value& v : array.items) m.push_back(v.toNumber());
    return m;
}

}  // namespace

ColorMatrixFilterPlugin::ColorMatrixFilterPlugin() {
    propName = "colorMatrixFilter";
    overwriteProps = {"colorMatrixFilter"};
}

bool ColorMatrixFilterPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    setTarget(target, &isFilter<platform::ColorMatrixFilter>);
    if (value.isNullish()) platform::throwNullReference();
    auto options = platform::make<platform::PlainObject>();
    // Only the filter-handling keys are passed on; the colour settings are handled below.
    for (const char* key : {"remove", "index", "addFilter"}) options->set(key, value.get(key));
    initFilter(Value(options), platform::make<platform::ColorMatrixFilter>(), {});
    auto* filter = static_cast<platform::ColorMatrixFilter*>(_filter.get());
    // A separate copy of the filter's starting matrix, which _matrixTween works on.
    _matrix = arrayOf(Matrix(filter->matrix.begin(), filter->matrix.end()));

    Ref<platform::Array> end = value.get("matrix").asArray();
    // An explicit "matrix" wins over the individual adjustments. Otherwise they are applied in
    // this fixed order, which matters because matrix products do not commute; an adjustment that
    // is NaN leaves the matrix unchanged.
    if (!end) {
        Matrix m = value.get("relative").looseEquals(Value(true)) ? matrixOf(*_matrix) : _idMatrix;
        m = setBrightness(m, value.get("brightness").toNumber());
        m = setContrast(m, value.get("contrast").toNumber());
        m = setHue(m, value.get("hue").toNumber());
        m = setSaturation(m, value.get("saturation").toNumber());
        m = setThreshold(m, value.get("threshold").toNumber());
        double color = value.get("colorize").toNumber();
        if (!std::isnan(color)) m = colorize(m, color, value.get("amount").toNumber());
        end = arrayOf(m);
    }
    _matrixTween = platform::make<EndArrayPlugin>();
    _matrixTween->init(_matrix, end);
    return true;
}

void ColorMatrixFilterPlugin::setChangeFactor(double factor) {
    _matrixTween->setChangeFactor(factor);
    auto* filter = static_cast<platform::ColorMatrixFilter*>(_filter.get());
    // Copied after the array tween has moved and before the base call, so that the base call sees
    // the new matrix.
    for (std::size_t i = 0; i < filter->matrix.size(); ++i) filter->matrix[i] = _matrix->at(i).toNumber();
    FilterPlugin::setChangeFactor(factor);
}

// Combines the two so that m acts first and a second. Only the first 20 entries are read, so the
// fifth row that some operations carry has no effect. If either matrix is shorter than 20, m comes
// back unchanged.
Matrix ColorMatrixFilterPlugin::applyMatrix(const Matrix& a, const Matrix& m) {
    if (a.size() < 20 || m.size() < 20) return m;
    Matrix r(20);
    for (int y = 0; y < 4; ++y) {
        int i = 5 * y;
        for (int x = 0; x < 5; ++x) {
            r[i + x] = a[i] * m[x] + a[i + 1] * m[x + 5] + a[i + 2] * m[x + 10] + a[i + 3] * m[x + 15];
            // The offset column also takes a's own offset, converted to an integer.
            if (x == 4) r[i + x] += platform::toInt32(a[i + 4]);
        }
    }
    return r;
}

Matrix ColorMatrixFilterPlugin::colorize(const Matrix& m, double color, double amount) {
    if (std::isnan(color)) return m;
    // A missing amount that reads as NaN means full strength.
    if (std::isnan(amount)) amount = 1;
    std::uint32_t c = static_cast<std::uint32_t>(platform::toInt32(color));
    // Splits the colour into channels from 0 to 1: 0xFF0000 gives r = 1, g = 0 and b = 0.
    double r = ((c >> 16) & 0xff) / 255.0;
    double g = ((c >> 8) & 0xff) / 255.0;
    double b = (c & 0xff) / 255.0;
    double u = 1 - amount;
    // Blends the identity, weighted by u, with a tinted weighted sum of the channels. Amount 0
    // leaves the image as it was; amount 1 with pure red puts the weighted sum in red and clears
    // green and blue.
    Matrix op = {u + amount * r * _lumR, amount * r * _lumG,     amount * r * _lumB,     0, 0,
                 amount * g * _lumR,     u + amount * g * _lumG, amount * g * _lumB,     0, 0,
                 amount * b * _lumR,     amount * b * _lumG,     u + amount * b * _lumB, 0, 0,
                 0,                      0,                      0,                      1, 0};
    return applyMatrix(op, m);
}

Matrix ColorMatrixFilterPlugin::setThreshold(const Matrix& m, double n) {
    if (std::isnan(n)) return m;
    // All three colour rows are the same, so the result is black or white once clamped: with n =
    // 100, a weighted sum of 101 gives 256 and one of 99 gives -256.
    double r = 256 * _lumR, g = 256 * _lumG, b = 256 * _lumB, k = -256 * n;
    Matrix op = {r, g, b, 0, k, r, g, b, 0, k, r, g, b, 0, k, 0, 0, 0, 1, 0};
    return applyMatrix(op, m);
}

Matrix ColorMatrixFilterPlugin::setHue(const Matrix& m, double degrees) {
    if (std::isnan(degrees)) return m;
    double a = degrees * (std::numbers::pi / 180);
    double cs = std::cos(a), sn = std::sin(a);
    const double R = _lumR, G = _lumG, B = _lumB;
    // At 0 degrees cs is 1 and sn is 0, so the terms cancel to the identity.
    Matrix op = {R + cs * (1 - R) - sn * R, G - cs * G - sn * G, B - cs * B + sn * (1 - B), 0, 0,
                 R - cs * R + sn * 0.143, G + cs * (1 - G) + sn * 0.14, B - cs * B + sn * -0.283, 0, 0,
                 R - cs * R - sn * (1 - R), G - cs * G + sn * G, B + cs * (1 - B) + sn * B, 0, 0,
                 0, 0, 0, 1, 0,
                 0, 0, 0, 0, 1};
    return applyMatrix(op, m);
}

Matrix ColorMatrixFilterPlugin::setBrightness(const Matrix& m, double n) {
    if (std::isnan(n)) return m;
    // A setting of 1 is neutral; 1.5 adds 50 to each colour channel and 0 subtracts 100.
    double k = n * 100 - 100;
    Matrix op = {1, 0, 0, 0, k, 0, 1, 0, 0, k, 0, 0, 1, 0, k, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    return applyMatrix(op, m);
}

Matrix ColorMatrixFilterPlugin::setSaturation(const Matrix& m, double n) {
    if (std::isnan(n)) return m;
    // A setting of 1 gives u = 0 and the identity, 0 gives three equal rows and so grey, and
    // values above 1 push the channels further from grey.
    double u = 1 - n;
    double r = u * _lumR, g = u * _lumG, b = u * _lumB;
    Matrix op = {r + n, g, b, 0, 0, r, g + n, b, 0, 0, r, g, b + n, 0, 0, 0, 0, 0, 1, 0};
    return applyMatrix(op, m);
}

Matrix ColorMatrixFilterPlugin::setContrast(const Matrix& m, double n) {
    if (std::isnan(n)) return m;
    double c = n + 0.01;
    // The offset keeps mid-level 128 fixed while other levels spread or close in: n = 0.49 gives c
    // = 0.5 and k = 64, so 128 stays 128 and 0 becomes 64.
    double k = 128 * (1 - c);
    Matrix op = {c, 0, 0, 0, k, 0, c, 0, 0, k, 0, 0, c, 0, k, 0, 0, 0, 1, 0};
    return applyMatrix(op, m);
}

}  // namespace tween::plugins
