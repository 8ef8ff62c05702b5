// The settings dialog, opened from the header's gear and used through real taps, with the outside services it
// hands pages, mail and the store to stood in for by recording ones.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/ShellPlayer.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/SettingsPanel.h"
#include "presentation/dialogs/SettingsPanelLanguage.h"
#include "presentation/dialogs/SettingsTab.h"
#include "presentation/localization/LanguageButton.h"
#include "presentation/localization/Localization.h"
#include "services/DataPrivacy.h"
#include "services/MailComposer.h"
#include "services/StorePage.h"
#include "services/WebView.h"
#include "support/RecordingServices.h"

namespace brindlemoor {
namespace {

using testing::RecordingMail;
using testing::RecordingStore;

using testing::SetField;
using testing::ShellPlayer;

constexpr float SETTLE_SECONDS = 0.7f;
constexpr std::string_view PAGE = "Dialogs/Holder/DialogSettings/Panel/Body/Page";

/// A web view that shows every page it is given over the game, and keeps the addresses.
class RecordingWebView : public services::WebView {
public:
    // The address is kept at once, the page shows a frame later. A test can read `loaded` right
    // after the tap, but has to let a frame pass before it asks whether a page is showing.
    void Load(const engine::Object& owner, std::string_view address) override {
        loaded.emplace_back(address);
        engine::StartRoutine(owner, ShowNextFrame());
    }
    void Hide() override {
        // Hiding twice raises OnHidden once. The flag falls before the event, so a listener that
        // asks Showing() gets false.
        if (!showing) return;
        showing = false;
        OnHidden.Raise(*this);
    }
    bool Showing() const override { return showing; }
    // Takes whatever it is given and reports success, so an address missing from `browsed` was
    // held back by the dialog, not here.
    bool OpenInBrowser(std::string_view address) override {
        browsed.emplace_back(address);
        return true;
    }

    std::vector<std::string> loaded;
    std::vector<std::string> browsed;

private:
    // Waiting a frame first lets Load return to its caller before an event is raised. `showing` is
    // set between the load events and OnShown, so listeners of OnShown find it true, while those
    // of the load events do not yet.
    engine::Routine ShowNextFrame() {
        co_await engine::NextFrame{};
        OnLoadStarted.Raise(*this);
        OnLoadFinished.Raise(*this);
        showing = true;
        OnShown.Raise(*this);
    }
    bool showing = false;
};

/// Answers every request with the address it is given, or fails with the reason it is given.
class AnsweringDataPrivacy : public services::DataPrivacy {
public:
    // Answer and failure are copied when the request starts, so a test may change them afterwards
    // without touching a request on its way.
    void RequestPageAddress(const engine::Object& owner, std::function<void(std::string)> found,
                            std::function<void(std::string)> failed) override {
        engine::StartRoutine(owner, Answer(answer, failure, std::move(found), std::move(failed)));
    }

    std::string answer;
    std::string failure;

private:
    // The parameters are taken by value because the routine outlives the call: its frame keeps the
    // copies across the wait, where references to the caller's strings and functions could be
    // gone.
    static engine::Routine Answer(std::string address, std::string reason, std::function<void(std::string)> found,
                                  std::function<void(std::string)> failed) {
        co_await engine::NextFrame{};
        // Exactly one of the two callbacks runs. The failure text decides, so when both texts are
        // set the request fails.
        if (reason.empty())
            found(address);
        else
            failed(reason);
    }
};

class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        services::WebView::Install(std::make_unique<RecordingWebView>());
        services::MailComposer::Install(std::make_unique<RecordingMail>(false));
        services::DataPrivacy::Install(std::make_unique<AnsweringDataPrivacy>());
        services::StorePage::Install(std::make_unique<RecordingStore>());
        ASSERT_TRUE(game.Play());
    }
    void TearDown() override {
        services::WebView::Install(nullptr);
        services::MailComposer::Install(nullptr);
        services::DataPrivacy::Install(nullptr);
        services::StorePage::Install(nullptr);
    }

    DialogSettings* Open() {
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
        // returning a pointer cannot do. The result may therefore be null while the test goes on.
        EXPECT_TRUE(game.Tap("Header/Bar/Settings"));
        game.RunSeconds(SETTLE_SECONDS);
        DialogSettings* dialog = game.Dialogs().GetDialog<DialogSettings>();
        EXPECT_TRUE(dialog && dialog->State() == DialogState::OPEN);
        return dialog;
    }
    bool TapIn(std::string_view path) { return game.Tap(fmt::format("Dialogs/Holder/DialogSettings/{}", path)); }
    // A panel counts as shown when the scene lookup finds it, so this rests on the lookup passing
    // over panels that are put away.
    static bool PanelShown(std::string_view name) { return engine::Scenes::Find(fmt::format("{}/{}", PAGE, name)); }
    static std::string Title() {
        return engine::Scenes::Find("Dialogs/Holder/DialogSettings/Panel/Ribbon/Title")
            ->GetComponent<engine::Label>()
            ->Text();
    }

    // These casts are unchecked. They hold between SetUp and TearDown, and a test that installs
    // another service has to use the same recording type.
    static RecordingWebView& Web() { return static_cast<RecordingWebView&>(services::WebView::Get()); }
    static RecordingMail& Mail() { return static_cast<RecordingMail&>(services::MailComposer::Get()); }
    static AnsweringDataPrivacy& Privacy() { return static_cast<AnsweringDataPrivacy&>(services::DataPrivacy::Get()); }
    static RecordingStore& Store() { return static_cast<RecordingStore&>(services::StorePage::Get()); }

    ShellPlayer game;
};

TEST_F(SettingsDialog, OpensOnTheMiddleTabAndShowsOnlyTheChosenTabsPanel) {
    DialogSettings* dialog = Open();
    ASSERT_TRUE(dialog);
    // The tabs stand in the order Community, Settings, Language, so index 1 is the middle one.
    EXPECT_EQ(dialog->ActiveTab(), dialog->Tabs()[1].Get());
    EXPECT_TRUE(PanelShown("Settings"));
    EXPECT_FALSE(PanelShown("Community"));
    EXPECT_FALSE(PanelShown("Language"));
    EXPECT_EQ(Title(), "SETTINGS");
    auto* middle = dialog->Tabs()[1]->GetComponent<engine::ClipPlayer>();
    EXPECT_FALSE(middle->IsPlaying()) << "the opening sets the tabs' looks without their clips";

    ASSERT_TRUE(TapIn("Panel/Body/Tabs/Community"));
    EXPECT_EQ(dialog->ActiveTab(), dialog->Tabs()[0].Get());
    EXPECT_TRUE(PanelShown("Community"));
    EXPECT_FALSE(PanelShown("Settings"));
    EXPECT_EQ(Title(), "Community");
    auto* community = dialog->Tabs()[0]->GetComponent<engine::ClipPlayer>();
    EXPECT_TRUE(community->IsPlaying("TabSelect"));
    EXPECT_TRUE(middle->IsPlaying("TabDeselect"));

    // Gives the clips time to end. If one were still running, the check after the second tap could
    // not tell it from a clip started anew.
    game.RunSeconds(0.3);
    TapIn("Panel/Body/Tabs/Community");
    EXPECT_FALSE(community->IsPlaying()) << "choosing the chosen tab again does nothing";
}

TEST_F(SettingsDialog, ATapBesideItLeavesItOpenAndTheBackKeyClosesAPageFirst) {
    DialogSettings* dialog = Open();
    game.TapPixel({testing::SCREEN.x / 2.0f, 8});
    EXPECT_EQ(dialog->State(), DialogState::OPEN);

    ASSERT_TRUE(TapIn("Panel/Body/Page/Settings/Help/Button"));
    // The page comes up a frame after it is loaded; without this step the back key might find no
    // page to hide and close the dialog instead.
    game.Step();
    ASSERT_EQ(Web().loaded, std::vector<std::string>{"https://brindlemoor.example/help/"});
    EXPECT_TRUE(dialog->WebShowing());
    game.PressBack();
    EXPECT_FALSE(Web().Showing());
    EXPECT_EQ(dialog->State(), DialogState::OPEN);
    game.PressBack();
    EXPECT_EQ(dialog->State(), DialogState::CLOSING);
}

TEST_F(SettingsDialog, TheFooterOpensTheTermsAndThePrivacyPolicy) {
    Open();
    TapIn("Panel/Body/Footer/Terms");
    TapIn("Panel/Body/Footer/Privacy");
    // No step is needed, since Load notes the address itself. Comparing the whole list also
    // settles the order and that nothing else was loaded.
    EXPECT_EQ(Web().loaded, (std::vector<std::string>{"https://brindlemoor.example/terms-of-use/",
                                                      "https://brindlemoor.example/privacy-policy/"}));
}

TEST_F(SettingsDialog, OnlyAnHttpsPageOfThePlayersDataGoesToTheBrowser) {
    DialogSettings* dialog = Open();
    auto* button =
        engine::Scenes::Find("Dialogs/Holder/DialogSettings/Panel/Body/Footer/Data")->GetComponent<engine::Button>();
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://privacy.brindlemoor.example/player/7", true},
        {"HTTPS://Privacy.brindlemoor.example/", true},
        {"http://privacy.brindlemoor.example/player/7", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@brindlemoor.example", false},
        {"https://", false},
        {"https:///player/7", false},
        {"https://privacy.brindlemoor.example/a b", false},
        {"https://privacy.brindlemoor.example/\n--flag", false},
        {"", false},
    };
    for (const auto& test : cases) {
        Web().browsed.clear();
        game.log.lines.clear();
        Privacy().answer = test.address;
        TapIn("Panel/Body/Footer/Data");
        game.Step(2);
        EXPECT_EQ(Web().browsed.size(), test.opened ? 1u : 0u) << test.address;
        EXPECT_EQ(dialog->UrlOpened(), test.opened) << test.address;
        EXPECT_EQ(game.log.Problems().size(), test.opened ? 0u : 1u) << test.address;
        EXPECT_TRUE(button->Interactable()) << "the button takes the next tap";
        engine::Engine::Get().Focus(true); // back from the browser
        EXPECT_FALSE(dialog->UrlOpened());
    }

    Privacy().failure = "no network";
    // The last case above was refused and logged a problem, which would spoil the count of one
    // below.
    game.log.lines.clear();
    TapIn("Panel/Body/Footer/Data");
    EXPECT_FALSE(button->Interactable()) << "one request at a time";
    game.Step(2);
    EXPECT_TRUE(button->Interactable());
    ASSERT_EQ(game.log.Problems().size(), 1u);
    EXPECT_EQ(game.log.Problems()[0], "Failed to get data privacy url: no network");
}

TEST_F(SettingsDialog, AProblemReportGoesAsAMailLinkWithoutAComposer) {
    Open();
    TapIn("Panel/Body/Page/Settings/Report");
    ASSERT_EQ(Mail().links.size(), 1u);
    const std::string& link = Mail().links[0];
    EXPECT_TRUE(
        link.starts_with("mailto:support@brindlemoor.example?subject=Brindlemoor%20Issue&body=Please%20describe"))
        << link;
    EXPECT_EQ(link.find('+'), std::string::npos) << "blanks go as %20, which every mail program reads";
    // Percent-encoded, this is a line break, `Level: 1` and another line break: %0A is the break,
    // %3A the colon, %20 the blank. It is the same line that the composer's test finds in the
    // plain body.
    EXPECT_NE(link.find("%0ALevel%3A%201%0A"), std::string::npos) << link;
}

TEST_F(SettingsDialog, AProblemReportFillsInTheComposerWhenThereIsOne) {
    // Replaces the fixture's mail service, which reports no composer. It is done before the tap,
    // so the report finds this one.
    services::MailComposer::Install(std::make_unique<RecordingMail>(true));
    Open();
    TapIn("Panel/Body/Page/Settings/Report");
    ASSERT_EQ(Mail().composed.size(), 1u);
    const services::Mail& mail = Mail().composed[0];
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"support@brindlemoor.example"});
    EXPECT_EQ(mail.subject, "Brindlemoor Issue");
    EXPECT_TRUE(mail.body.starts_with("Please describe what went wrong. Thank you!\n\n\n------ Debug Information"));
    EXPECT_NE(mail.body.find("\nGameID: None\n"), std::string::npos);
    EXPECT_NE(mail.body.find("\nLevel: 1\n\n"), std::string::npos);
    EXPECT_TRUE(Mail().links.empty());
    game.Step();
    EXPECT_EQ(game.log.lines.back().text, "Mail Sent");
}

TEST_F(SettingsDialog, RatingOpensTheGamesPageInTheStore) {
    Open();
    TapIn("Panel/Body/Page/Settings/Rate/Button");
    EXPECT_EQ(Store().opened, std::vector<std::string>{"market://details?id=brindlemoor"});
}

TEST_F(SettingsDialog, TheSoundButtonStepsThroughItsThreeLooks) {
    Open();
    AudioManager& audio = *Controller::AudioManager();
    auto* icon =
        engine::Scenes::Find(fmt::format("{}/Settings/Sound/Button/Icon", PAGE))->GetComponent<engine::Image>();
    const auto shows = [icon](std::string_view sprite) { return icon->GetSprite() == engine::Sprites::Find(sprite); };
    EXPECT_TRUE(shows("ui/icon_sound_on"));
    // The round starts from ALL, as the icon above shows. Each tap moves one step on, and the
    // third returns to the start.
    const std::pair<AudioStatus, const char*> steps[] = {{AudioStatus::MUSIC_MUTED, "ui/icon_music_off"},
                                                         {AudioStatus::NONE, "ui/icon_sound_off"},
                                                         {AudioStatus::ALL, "ui/icon_sound_on"}};
    for (const auto& [status, sprite] : steps) {
        ASSERT_TRUE(game.Tap(fmt::format("{}/Settings/Sound/Button", PAGE)));
        EXPECT_EQ(audio.GetAudioStatus(), status);
        EXPECT_TRUE(shows(sprite)) << sprite;
    }
}

TEST_F(SettingsDialog, TheLanguageListOffersTheFinishedLanguagesAndIsBuiltAfreshEachTime) {
    // A language still being translated stays out of the list.
    auto& rules = const_cast<Settings&>(game.GetModel().Settings());
    // Changed before the dialog opens, because the list is built from these rules when its tab is
    // shown. The number offered is then one less than the rules hold.
    rules.supportedLanguages[3].development = true;
    DialogSettings* dialog = Open();
    TapIn("Panel/Body/Tabs/Language");
    auto* panel = engine::Scenes::Find(fmt::format("{}/Language", PAGE))->GetComponent<SettingsPanelLanguage>();
    const std::size_t offered = rules.supportedLanguages.size() - 1;
    EXPECT_EQ(panel->ButtonCount(), offered);
    TapIn("Panel/Body/Tabs/Settings");
    TapIn("Panel/Body/Tabs/Language");
    EXPECT_EQ(panel->ButtonCount(), offered);
    // The panel's own count could be right while old buttons still hang under the node; counting
    // the children as well shows that the first list was removed.
    EXPECT_EQ(engine::Scenes::Find(fmt::format("{}/Language/Buttons", PAGE))->ChildCount(), offered);
    EXPECT_EQ(dialog->ActiveTab(), dialog->Tabs()[2].Get());
}

TEST_F(SettingsDialog, ChoosingALanguageChangesTheWordsAtOnceAndMovesTheMarkToIt) {
    Open();
    TapIn("Panel/Body/Page/Settings/Language/Button");
    EXPECT_EQ(Title(), "Language");
    auto* buttons = engine::Scenes::Find(fmt::format("{}/Language/Buttons", PAGE));
    ASSERT_TRUE(buttons && buttons->ChildCount() > 1);
    // A button counts as marked when its image has a colour other than white; children without a
    // language button or an image are passed over. The codes are gathered in a list, so two marks
    // at once, or none, fail the comparison.
    const auto marked = [&] {
        std::vector<std::string> codes;
        for (std::size_t i = 0; i < buttons->ChildCount(); ++i) {
            auto* button = buttons->Child(i)->GetComponent<LanguageButton>();
            auto* face = buttons->Child(i)->GetComponent<engine::Image>();
            if (button && face && face->GetColor() != engine::Color::White()) codes.push_back(button->Language().code);
        }
        return codes;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"EN"});
    ASSERT_TRUE(game.Tap(*buttons->Child(1))); // French, second in the rules
    // No step stands between the tap and these checks: code, title and mark have changed by the
    // time Tap returns.
    EXPECT_EQ(Controller::Localization()->LanguageCode(), "FR");
    EXPECT_EQ(Title(), "Langue");
    EXPECT_EQ(marked(), std::vector<std::string>{"FR"});
}

TEST_F(SettingsDialog, ATabWithoutAPanelIsChosenAndTheDialogClosesWithoutIt) {
    DialogSettings* dialog = Open();
    SettingsTab& language = *dialog->Tabs()[2];
    // An empty reference, set before the tab is first chosen, makes it a tab whose panel is
    // missing.
    SetField(language, "panel", engine::Ref<SettingsPanel>());
    ASSERT_TRUE(TapIn("Panel/Body/Tabs/Language"));
    EXPECT_EQ(dialog->ActiveTab(), &language);
    EXPECT_FALSE(PanelShown("Settings"));
    game.PressBack();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_FALSE(game.Dialogs().HasDialogs());
    EXPECT_TRUE(game.log.Problems().empty()) << game.log.Problems().front();
}

TEST_F(SettingsDialog, WatchingTheIntroSavesAndPutsTheHeaderAndTheDialogAway) {
    DialogSettings* dialog = Open();
    TapIn("Panel/Body/Tabs/Community");
    ASSERT_TRUE(TapIn("Panel/Body/Page/Community/Intro"));
    EXPECT_FALSE(game.Header().Visible());
    EXPECT_EQ(dialog->State(), DialogState::CLOSING);
    EXPECT_TRUE(game.GetController().IsOpeningScene());
    // Checked without a further step, so the save has to be written by the time the tap returns.
    EXPECT_TRUE(std::filesystem::exists(game.SavePath()));
}

} // namespace
} // namespace brindlemoor
