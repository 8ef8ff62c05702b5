// The book and the logbook as a player meets them over the valley: the task list with a new task, a timed one
// that can be rushed and a finished one under its stamp; a speaker on each side with the answers offered; and
// the page that explains notes.
#include <string>

#include "Gallery.h"
#include "ShellParts.h"
#include "engine/animation/StateMachine.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

using gallery::Sheet;

struct Entry {
    const char* title;
    const char* text;
    const char* button;
    const char* price;
};

/// An entry of the task list filled as the book fills it.
engine::Node& AddEntry(Sheet& sheet, engine::Node& list, const Entry& shown) {
    engine::Node& entry = sheet.Add("BookTaskItem", &list);
    sheet.SetLiteral(entry, "Holder/Title", shown.title, false);
    sheet.SetLiteral(entry, "Holder/Text", shown.text, false);
    sheet.SetLiteral(entry, "Holder/Button/Face/Label", shown.button, false);
    sheet.SetLiteral(entry, "Holder/Button/Face/Price/Amount", shown.price, false);
    return entry;
}

/// A speaker's bubble at the foot of the screen, with a portrait from the character sheet.
engine::Node& Speaker(Sheet& sheet, const char* side, const char* name, const char* portrait, const char* line) {
    engine::Node& item = sheet.Add(side);
    sheet.SetLiteral(item, "Name", name, false);
    sheet.SetLiteral(item, "Bubble/Text", line, false);
    sheet.SetSprite(item, "Face/Window/Picture", portrait);
    return item;
}

} // namespace

GALLERY_SCREEN(book_tasks) {
    sheet.Landscape();
    gallery::Header(sheet, "full", "5", "1\u00A0300", "4");
    engine::Node& book = sheet.Add("DialogBook", {0.5f, 0.5f}, {0, -40});
    sheet.SetGameText(book, "Panel/Ribbon/Title", 413, "The Canyon");
    // Every tab along its foot, as the book is once the photos, the magazines and the wardrobe have come.
    for (const char* tab : {"Tabs/Magazines", "Tabs/Photos", "Tabs/Wardrobe"}) book.FindChild(tab)->SetActive(true);
    engine::Node& list = *book.FindChild("Panel/Page/Viewport/Content");

    AddEntry(sheet, list, {"The Camp", "Light a campfire to keep warm.", "Light it", "1"});

    engine::Node& timed = AddEntry(sheet, list,
                                   {"The Signpost", "Paint the signpost. The paint needs time to dry.",
                                    "<nobr><sprite name=\"ffw\"><sprite name=\"coin\"> 300</nobr>", ""});
    timed.FindChild("Holder/Button/Face/Price")->SetActive(false);
    timed.FindChild("Holder/Button/Time")->SetActive(true);
    engine::RectTransform::Of(*timed.FindChild("Holder/Button"))->SetSize(engine::RectAxis::VERTICAL, 120);
    sheet.SetLiteral(timed, "Holder/Button/Time/Value", "<sprite name=\"time\"> 4m 56s", false);

    engine::Node& done = AddEntry(sheet, list, {"The Camp", "Pitch your tent at the camp.", "Pitch it", "3"});
    done.FindChild("Holder/Progress")->SetActive(true);
    sheet.SetLiteral(done, "Holder/Progress/Value", "1/3", false);
    done.GetComponent<engine::StateMachine>()->Play("COMPLETE", 0, 1);
}

GALLERY_SCREEN(logbook_left) {
    sheet.Landscape();
    gallery::Header(sheet, "full", "5", "1\u00A0300", "4");
    Speaker(sheet, "LogbookItemLeft", "Orrin", "characters/orrin_surprised",
            "Oh, wow. The canyon at last! Two thousand words by Friday. How hard can it be?");
}

GALLERY_SCREEN(logbook_right_answers) {
    sheet.Landscape();
    gallery::Header(sheet, "full", "5", "1\u00A0300", "4");
    engine::Node& item = Speaker(sheet, "LogbookItemRight", "Virer", "book/portrait_blank",
                                 "Stop right there. You're standing on my marigolds.");
    engine::Node& answers = *item.FindChild("Choices");
    answers.SetActive(true);
    for (const char* answer : {"I'm writing about the canyon.", "I think I'm lost."})
        sheet.SetLiteral(sheet.Add("LogbookItemChoice", &answers), "Face/Label", answer, false);
    item.FindChild("Bubble/MorePlace")->SetActive(false);
}

GALLERY_SCREEN(dialog_notes) {
    sheet.Landscape();
    gallery::Header(sheet, "full", "5", "1\u00A0300", "0");
    sheet.Add("DialogNotes");
}
