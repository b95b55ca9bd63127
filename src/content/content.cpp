#include "content/content.h"

#include <ostream>

namespace content {

bool loadPackage(const std::string& directory, std::string& error) {
    error = "content loader not built yet: " + directory;
    return false;
}

int validatePackage(const std::string& directory, std::ostream& report) {
    report << directory << ": content validator not built yet\n";
    return 1;
}

}  // namespace content
