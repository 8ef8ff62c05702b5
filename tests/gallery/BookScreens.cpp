// The book and the logbook as a player meets them over the valley: the task list with a new task, a timed one
// that can be rushed and a finished one under its stamp; a speaker on each side with the answers offered; and
// the page that explains notes.
#include <initializer_list>
#include <string>
#include <string_view>

#include "Gallery.h"
#include "ShellParts.h"
#include "engine/animation/StateMachine.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

using gallery::Sheet;

/// The story's own words, in the sheet's language: its text of an id, with the English one as the fallback.
struct Words {
    int id;
    const char* english;
};

/// The canyon's texts: the task entries' titles, descriptions and buttons, and the speakers' names and lines.
constexpr Words CAMP{1406, "The Camp"}, CAMPFIRE{1407, "Light a campfire to keep warm."}, LIGHT_IT{1408, "Light it"};
constexpr Words SIGNPOST{1719, "The Signpost"}, REPAINT{1720, "Repaint the arrows, then let them dry."};
constexpr Words TENT_CAMP{1400, "The Camp"}, TENT{1401, "Pitch your tent at the camp."}, PITCH_IT{1402, "Pitch it"};
constexpr Words LIVES_FULL{316, "full"};
constexpr Words ORRIN{1001, "Orrin"}, VIRER{1002, "Virer"};
constexpr Words FRIDAY{1103, "Two thousand words by Friday."}, HOW_HARD{1104, "How hard can it be?"};
constexpr Words MARIGOLDS{1106, "You're standing on my marigolds."};
constexpr Words WRITING{1109, "I'm writing about the canyon."}, LOST{1110, "I think I'm lost."};

void SetWords(Sheet& sheet, engine::Node& node, std::string_view path, Words words) {
    sheet.SetGameText(node, path, words.id, words.english);
}

struct Entry {
    Words title;
    Words text;
    /// The button's label: its words, or, with no id, a label of numbers and icons that needs no translating.
    Words button;
    const char* price;
    /// The scene of the task's place behind its picture.
    const char* place;
};

/// An entry of the task list filled as the book fills it.
engine::Node& AddEntry(Sheet& sheet, engine::Node& list, const Entry& shown) {
    engine::Node& entry = sheet.Add("BookTaskItem", &list);
    SetWords(sheet, entry, "Holder/Title", shown.title);
    SetWords(sheet, entry, "Holder/Text", shown.text);
    if (shown.button.id > 0)
        SetWords(sheet, entry, "Holder/Button/Face/Label", shown.button);
    else
        sheet.SetLiteral(entry, "Holder/Button/Face/Label", shown.button.english, false);
    sheet.SetLiteral(entry, "Holder/Button/Face/Price/Amount", shown.price, false);
    sheet.SetSprite(entry, "Holder/Picture/Window", shown.place);
    return entry;
}

/// A speaker's bubble at the foot of the screen, with a portrait from the character sheet, saying its lines one
/// after the other.
engine::Node& Speaker(Sheet& sheet, const char* side, Words name, const char* portrait,
                      std::initializer_list<Words> lines) {
    engine::Node& item = sheet.Add(side);
    SetWords(sheet, item, "Name", name);
    std::string said;
    for (const Words& line : lines) said += (said.empty() ? "" : " ") + sheet.Text(line.id, line.english);
    sheet.SetLiteral(item, "Bubble/Text", said, sheet.RightToLeft());
    sheet.SetSprite(item, "Face/Window/Picture", portrait);
    return item;
}

/// The header over the story: lives full, in the sheet's language, coins and notes.
void StoryHeader(Sheet& sheet, const char* notes) {
    engine::Node& bar = gallery::Header(sheet, "full", "5", "1\u00A0300", notes).GetNode();
    sheet.SetGameText(bar, "Lives/Value", LIVES_FULL.id, LIVES_FULL.english);
}

} // namespace

GALLERY_SCREEN(book_tasks) {
    sheet.Landscape();
    StoryHeader(sheet, "4");
    engine::Node& book = sheet.Add("DialogBook", {0.5f, 0.5f}, {0, -40});
    sheet.SetGameText(book, "Panel/Ribbon/Title", 413, "The Canyon");
    // Every tab along its foot, as the book is once the photos, the magazines and the wardrobe have come.
    for (const char* tab : {"Tabs/Magazines", "Tabs/Photos", "Tabs/Wardrobe"}) book.FindChild(tab)->SetActive(true);
    engine::Node& list = *book.FindChild("Panel/Page/Viewport/Content");

    AddEntry(sheet, list, {CAMP, CAMPFIRE, LIGHT_IT, "1", "book/place_camp"});

    engine::Node& timed = AddEntry(sheet, list,
                                   {SIGNPOST,
                                    REPAINT,
                                    {0, "<nobr><sprite name=\"ffw\"><sprite name=\"coin\"> 300</nobr>"},
                                    "",
                                    "book/place_signpost"});
    timed.FindChild("Holder/Button/Face/Price")->SetActive(false);
    timed.FindChild("Holder/Button/Time")->SetActive(true);
    engine::RectTransform::Of(*timed.FindChild("Holder/Button"))->SetSize(engine::RectAxis::VERTICAL, 120);
    sheet.SetLiteral(timed, "Holder/Button/Time/Value", "<sprite name=\"time\"> 4m 56s", false);

    engine::Node& done = AddEntry(sheet, list, {TENT_CAMP, TENT, PITCH_IT, "3", "book/place_camp"});
    done.FindChild("Holder/Progress")->SetActive(true);
    sheet.SetLiteral(done, "Holder/Progress/Value", "1/3", false);
    done.GetComponent<engine::StateMachine>()->Play("COMPLETE", 0, 1);
}

GALLERY_SCREEN(logbook_left) {
    sheet.Landscape();
    StoryHeader(sheet, "4");
    Speaker(sheet, "LogbookItemLeft", ORRIN, "characters/orrin_surprised", {FRIDAY, HOW_HARD});
}

GALLERY_SCREEN(logbook_right_answers) {
    sheet.Landscape();
    StoryHeader(sheet, "4");
    engine::Node& item = Speaker(sheet, "LogbookItemRight", VIRER, "book/portrait_blank", {MARIGOLDS});
    engine::Node& answers = *item.FindChild("Choices");
    answers.SetActive(true);
    for (const Words& answer : {WRITING, LOST})
        SetWords(sheet, sheet.Add("LogbookItemChoice", &answers), "Face/Label", answer);
    item.FindChild("Bubble/MorePlace")->SetActive(false);
}

GALLERY_SCREEN(dialog_notes) {
    sheet.Landscape();
    StoryHeader(sheet, "0");
    sheet.Add("DialogNotes");
}
