// rig-generator SOURCE OUTPUT: writes the content symbols of a rig from its source (see
// docs/content.md). Exit code 0 on success, 1 with a message naming the place on a bad source.

#include <exception>
#include <iostream>
#include <string>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/rig/rig_generator.h"
#include "content/rig/rig_source.h"
#include "platform/core/file_replacement.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rig-generator SOURCE.json OUTPUT.json\n";
        return 2;
    }
    const std::string sourcePath = argv[1], outputPath = argv[2];
    std::string text;
    try {
        auto source = content::rig::parseRigSource(content::parseJsonText(content::readFileText(sourcePath)));
        text = content::rig::formatGenerated(content::rig::generateRig(source));
    } catch (const content::ContentError& error) {
        std::cerr << sourcePath << ": " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << sourcePath << ": the generator failed: " << error.what() << "\n";
        return 1;
    }
    if (const auto failure = platform::replaceFile(outputPath, platform::textWriter(text))) {
        std::cerr << outputPath << ": cannot be written: " << failure->message() << "\n";
        return 1;
    }
    return 0;
}
