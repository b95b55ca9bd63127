#pragma once
// The particle library's identity, stamped into every element document.

namespace dust {

struct Dust {
    static constexpr const char* VERSION = "1.1.132 Beta";
    static constexpr const char* PROJECT_NAME = "Dust Particle Engine";
    static constexpr const char* AUTHOR = "the particle library's authors";
    static constexpr const char* PROJECT_HOMEPAGE = "";
    static constexpr const char* BLOG = "";
    static constexpr const char* EMAIL = "";
    static constexpr const char* GALLERY = "";
};

}  // namespace dust
