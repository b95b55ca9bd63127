// The timeline clips around the mobile phone that the levels carrying it drive: the phone in a
// hand and the note with the number slide up over frames 1..28 (resting on 28) and down over
// 29..55 (resting on 55); the phone button rests on frame 1 (2: the phone is up).

#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"
#include "panels/phone_note_pages.h"

namespace panels {
namespace {

using Tamsel2CS6_fla::ClipAction;
const Tamsel2CS6_fla::RegisterClipRows phoneRows({
    {"cellphoneGraphicMC_730", {{28, ClipAction::stop()}, {55, ClipAction::stop()}}},
    {"paperPhoneNumberMC_732", {{28, ClipAction::stop()}, {55, ClipAction::stop()}}, {"papPhoneNumbMC"}},
    {"phoneHangUpButNew_731", {{1, ClipAction::stop()}}},
    // The phone's screen: 1 ready, 2 dialling, 3 connected, 5 ended.
    {"cellphoneMenu_202", {{1, ClipAction::stop()}}, {"roam1", "roam2"}},
});

content::Requirement needs(const char* symbol, std::vector<std::string> instances, int frames) {
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = frames,
            .declaredBy = "cellphone"};
}

// Every page of the note prints the number that the level showing it compares the dialled text with.
content::Requirement notePages() {
    content::Requirement requirement = needs("cellphoneNotePages", {}, kPhoneNotePageCount);
    for (int page = 1; page <= kPhoneNotePageCount; ++page) requirement.texts.push_back({page, phoneNoteNumber(page)});
    return requirement;
}

const content::RegisterRequirement requirements[] = {
    content::RegisterRequirement(needs("cellphone",
        {"but0", "but1", "but2", "but3", "but4", "but5", "but6", "but7", "but8", "but9", "butStar", "butSharp",
         "butCall", "butBackspace", "menu", "phoneString", "timeString", "contentMask"}, 1)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::cellphoneMenu_202", {}, 5)),
    content::RegisterRequirement(notePages()),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::phoneHangUpButNew_731", {}, 2)),
    content::RegisterRequirement(needs("Tamsel2CS6_fla::paperPhoneNumberMC_732", {}, 55)),
    content::RegisterRequirement(needs("mobile0But", {}, 2)),
};

}  // namespace
}  // namespace panels
