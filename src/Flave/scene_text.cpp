/*
 * Turns scene text into lists of particles, constraints and polygons that refer to particles by
 * number. One pass splits the text into records and fields, carries the last type letter forward,
 * and resolves names through a map filled as particles are read, which is why a name must be
 * defined before its use. The order list records how the three kinds were interleaved. The first
 * bad record ends the pass with an error.
 */
#include "Flave/scene_text.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/number_parsing.h"
#include "platform/core/printable_text.h"
#include "platform/core/value.h"

namespace Flave {

namespace {

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part, so fields[0]
// exists for every record. The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool isTypeLetter(std::string_view field) {
    return field == "p" || field == "f" || field == "d" || field == "o" || field == "c" || field == "x" || field == "n";
}

}  // namespace

bool parseScene(std::string_view text, Scene& scene, std::string& error) {
    // Starts from an empty scene; after a failure it still holds the records read before the bad
    // one.
    scene = {};
    std::unordered_map<std::string, std::size_t> names;
    std::string_view type;
    std::size_t recordNumber = 0;
    // Always returns false, so callers can return its result directly. The record is quoted up to
    // 80 characters.
    const auto fail = [&](std::string_view record, const std::string& problem) {
        error = platform::printableText("record " + std::to_string(recordNumber) + " '" + std::string(record.substr(0, 80)) +
                                        "': " + problem);
        return false;
    };
    const auto lookUp = [&](const std::vector<std::string_view>& fields, std::size_t at, std::size_t& out) {
        // A missing field fails just like an unknown name, so callers need not check the field
        // count first.
        if (at >= fields.size()) return false;
        auto found = names.find(std::string(fields[at]));
        if (found == names.end()) return false;
        out = found->second;
        return true;
    };
    for (std::string_view record : split(text, '|')) {
        ++recordNumber;
        const std::vector<std::string_view> fields = split(record, ',');
        const bool typed = isTypeLetter(fields[0]);
        // An untyped record whose first field happens to be a type letter is read as typed.
        if (typed) type = fields[0];
        // Polygons need their own letter: an untyped record after one still has type "n" but
        // matches no branch below.
        if (typed && type == "n") {
            ScenePolygon polygon;
            polygon.color = fields.size() > 1 ? platform::toUint32(platform::parseInt(fields[1])) : 0;
            for (std::size_t k = 2; k < fields.size(); ++k) {
                std::size_t corner;
                if (!lookUp(fields, k, corner))
                    return fail(record, "polygon corner '" + std::string(fields[k]) + "' is not a particle defined before it");
                polygon.corners.push_back(corner);
            }
            if (scene.polygons.size() >= kMaxPolygons) return fail(record, "more than " + std::to_string(kMaxPolygons) + " polygons");
            // The size before the push is the index the new item is about to get, so the step must
            // be recorded first.
            scene.order.push_back({SceneStep::Kind::Polygon, scene.polygons.size()});
            scene.polygons.push_back(std::move(polygon));
            continue;
        }
        // "p,a,10,20" has its name in field 1, the untyped "b,30,40" in field 0.
        const std::size_t k = typed ? 1 : 0;  // where the name stands
        if (type == "p" || type == "f" || type == "d" || type == "o") {
            // Shorter records are skipped without an error. "p,a,10" has three fields and passes,
            // but its missing y becomes NaN and is refused below.
            if (fields.size() < 3) continue;
            SceneParticle p;
            p.name = std::string(fields[k]);
            p.x = k + 1 < fields.size() ? platform::parseFloat(fields[k + 1]) : NAN;
            p.y = k + 2 < fields.size() ? platform::parseFloat(fields[k + 2]) : NAN;
            // Without this field the mass stays at the default of 30.
            if (k + 3 < fields.size()) p.mass = platform::parseFloat(fields[k + 3]);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail(record, "the position is not two finite numbers");
            if (!std::isfinite(p.mass) || !(p.mass > 0)) return fail(record, "the mass is not a finite number above 0");
            // So p is free and colliding, f fixed and colliding, d fixed and not colliding, o free
            // and not colliding.
            p.fixed = type == "f" || type == "d";
            p.collides = type == "p" || type == "f";
            if (scene.particles.size() >= kMaxParticles) return fail(record, "more than " + std::to_string(kMaxParticles) + " particles");
            // A name given twice would leave the first particle out of reach of every later record.
            if (!names.emplace(p.name, scene.particles.size()).second)
                return fail(record, "particle name '" + p.name + "' given twice");
            scene.order.push_back({SceneStep::Kind::Particle, scene.particles.size()});
            scene.particles.push_back(std::move(p));
        } else if (type == "c" || type == "x") {
            // A lone field is skipped, but "c,a" passes and then fails for lack of a second end.
            if (fields.size() < 2) continue;
            SceneConstraint c;
            c.collidable = type == "c";
            if (!lookUp(fields, k, c.first) || !lookUp(fields, k + 1, c.second))
                return fail(record, "a constraint end is not a particle defined before it");
            if (scene.constraints.size() >= kMaxConstraints)
                return fail(record, "more than " + std::to_string(kMaxConstraints) + " constraints");
            scene.order.push_back({SceneStep::Kind::Constraint, scene.constraints.size()});
            scene.constraints.push_back(c);
        }
        // An untyped record at the start or after a polygon creates nothing.
    }
    return true;
}

}  // namespace Flave
