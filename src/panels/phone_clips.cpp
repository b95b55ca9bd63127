// The timeline clips around the mobile phone that the levels carrying it drive: the phone in a
// hand and the note with the number slide up over frames 1..28 (resting on 28) and down over
// 29..55 (resting on 55); the phone button rests on frame 1 (2: the phone is up).

#include "content/requirement.h"
#include "panels/frame_stop_clip.h"

namespace panels {
namespace {

const RegisterStopClip phoneGraphic{"Tamsel2CS6_fla::cellphoneGraphicMC_730", {28, 55}};
const RegisterStopClip phoneNote{"Tamsel2CS6_fla::paperPhoneNumberMC_732", {28, 55}};
const RegisterStopClip phoneButton{"Tamsel2CS6_fla::phoneHangUpButNew_731", {1}};

content::Requirement needs(const char* symbol, std::vector<std::string> instances, int frames) {
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = frames,
            .declaredBy = "cellphone"};
}

const content::RegisterRequirement requirements[] = {
    content::RegisterRequirement(needs("cellphone",
        {"but0", "but1", "but2", "but3", "but4", "but5", "but6", "but7", "but8", "but9", "butStar", "butSharp",
         "butCall", "butBackspace", "menu", "phoneString", "timeString", "contentMask"}, 1)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::cellphoneMenu_202", {"roam1", "roam2"}, 5)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::cellphoneGraphicMC_730", {}, 55)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::paperPhoneNumberMC_732", {"papPhoneNumbMC"}, 55)),
    content::RegisterRequirement(needs("cellphoneNotePages", {}, 4)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::phoneHangUpButNew_731", {}, 2)),
    content::RegisterRequirement(needs("mobile0But", {}, 2)),
};

}  // namespace
}  // namespace panels
