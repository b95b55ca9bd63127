#pragma once
// RigClip: the class of a rig symbol (a figure's ragdoll placed in a level). Its constructor
// does the rig's two jobs: it registers the rig's frame scripts and gives every placed body
// and joint clip its parameter set (objects/placed_parameters.h); a placed clip the symbol
// lacks raises the runtime's null-reference error. One row per rig symbol:
//
//   const RegisterRig level1Rig({"miss02_681", {{1, hideSiga}, {35, showSiga}}, {...rows...}});
//
// The row binds "Tamsel2CS6_fla::<symbol>" in the class registry and declares to the content
// validator that the symbol places every configured instance and has every scripted frame.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "objects/placed_parameters.h"
#include "platform/display/movie_clip.h"

namespace Tamsel2CS6_fla {

class RigClip;

// One placed body or joint clip and the parameters in which it differs from the baseline.
struct PlacedClip {
    std::string instance;
    objects::ParameterValues differs;
};
// A joint row in the rig tables' short form.
PlacedClip jointRow(std::string instance, std::string type, std::string target1, std::string target2,
                    objects::ParameterValues other = {});
PlacedClip limitedJointRow(std::string instance, std::string type, std::string target1, std::string target2,
                           double lower, double upper, objects::ParameterValues other = {});

// The placed clips of a rig row: given as rows, or read from the rig's tables when first asked
// for (rigTables), their instances known before: a start registers every rig but makes few. Copies
// share what was read.
class PlacedRows {
public:
    PlacedRows() : PlacedRows(std::vector<PlacedClip>{}) {}
    PlacedRows(std::initializer_list<PlacedClip> rows) : PlacedRows(std::vector<PlacedClip>(rows)) {}
    PlacedRows(std::vector<PlacedClip> rows);
    // Rows that `read` makes when first asked for, of the instances `instances` in that order.
    PlacedRows(std::vector<std::string> instances, std::function<std::vector<PlacedClip>()> read);

    const std::vector<PlacedClip>& rows() const;
    operator const std::vector<PlacedClip>&() const { return rows(); }
    // The instance of each row, without reading the rows.
    const std::vector<std::string>& instances() const;

    std::size_t size() const { return instances().size(); }
    const PlacedClip& operator[](std::size_t i) const { return rows()[i]; }
    std::vector<PlacedClip>::const_iterator begin() const { return rows().begin(); }
    std::vector<PlacedClip>::const_iterator end() const { return rows().end(); }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

struct RigScript {
    int frame = 1;  // 1-based
    std::function<void(RigClip&)> run;
};

struct RigRow {
    std::string symbol;  // without the package prefix
    std::vector<RigScript> scripts;
    PlacedRows placed;  // in configuration order
    std::vector<std::string> fields = {};  // further named children the levels look up
};

class RigClip : public platform::MovieClip {
public:
    explicit RigClip(std::shared_ptr<const RigRow> row);
    const RigRow& row() const { return *row_; }
    // Sets the visibility of a named child; nothing when it is absent.
    void showChild(const std::string& name, bool visible);
    std::string className() const override;

private:
    std::shared_ptr<const RigRow> row_;
};

struct RegisterRig {
    explicit RegisterRig(RigRow row);
};

}  // namespace Tamsel2CS6_fla
