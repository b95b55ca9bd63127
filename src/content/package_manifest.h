#pragma once
// The manifest of a package: manifest.txt at its top, one package-relative path a line ('#'
// starts a comment line), written by the content pipeline (tools/contentgen/manifest.py). A
// package with a manifest holds exactly the files it lists: a listed file that is missing, or a
// content file or sound recipe found that is not listed, is a problem naming the file, so a run
// fails at start-up rather than when the file is first needed. A package without a manifest is
// a problem too, so one lost file cannot take the check of every other with it; a small package
// (made by a test or by hand) that has none on purpose says so with the file no-manifest.txt at
// its top, and is then the files found in it.

#include <string>
#include <string_view>
#include <vector>

#include "content/package_reader.h"

namespace content {

inline constexpr std::string_view kManifestFile = "manifest.txt";
// Its presence (whatever it holds: a line saying why is good) marks a package without a manifest.
inline constexpr std::string_view kNoManifestFile = "no-manifest.txt";

// The problems of `manifest` (its text) against the files found: `files`, package-relative, the
// content files and the sound recipes together. None when every line names a file found and every
// file found is named.
std::vector<PackageProblem> compareManifest(const std::string& manifest, const std::vector<std::string>& files);

// The same for the manifest of `directory`. A package without one has the problem that it is
// missing, unless it holds no-manifest.txt; one with both has the problem of the two.
std::vector<PackageProblem> checkManifest(const std::string& directory, const std::vector<std::string>& files);

}  // namespace content
