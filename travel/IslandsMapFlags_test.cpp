/*
 * Exercises the flag editor and the drawing of flags against a save and designer settings supplied
 * by the IslandsMapTest fixture. The editor tests open the screen for an island, act through its
 * tabs, choices, buttons and name field, then read the save to see what was kept. The drawing
 * tests build the components in code, feed them records or save events and check colours, masks
 * and mesh vertices. Screens and overlays need frames to finish, so several checks wait with
 * RunUntil or Frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"
#include "engine/ui/VertexHelper.h"
#include "scene/deferred/DeferredComponent.h"
#include "settings/GameSettings.h"
#include "settings/VezoderuSettings.h"
#include "storage/save/IslandRecords.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "travel/Flag.h"
#include "travel/IslandsMapTestSupport.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "travel/VezoderuScreen.h"

namespace wf::session::travel {
namespace {

using storage::VezoderuEmblemType;
using storage::VezoderuPatternType;
using testing::ExposedMaskedImage;
using testing::IslandsMapTest;

// ---- flag editor ----

TEST_F(IslandsMapTest, TheBackButtonDiscardsTheEditsAndTheCloseButtonKeepsThem) {
    // A copy, not a reference: it must keep the values from before the edits, since the save's
    // record changes in the second round.
    const storage::FlagDataContainer before = storage::testing::Locations(Save()).GetIslandFlagData("Level");
    // Back runs first because it leaves the save as it was, so the close round starts from the
    // same flag.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "close");
        VezoderuScreen* editor = OpenEditor("Level");
        ASSERT_NE(editor, nullptr);
        editor->TabButton(VezoderuFlagPartType::EmblemColor);
        VezoderuButtonData red;
        // The choice itself says just "colour"; the open tab decides whether it lands on the
        // background, the emblem or the pattern. Here the emblem colour tab is open, so the
        // background colour has to stay.
        red.FlagPartType = VezoderuFlagPartType::Color;
        red.ColorType = storage::VezoderuColorType::Red;
        editor->FlagPartWasSelected(red);
        ASSERT_TRUE(editor->EditedFlag());
        EXPECT_EQ(editor->EditedFlag()->FlagEmblemColorType(), storage::VezoderuColorType::Red)
            << "on the emblem colour tab only the emblem colour changes";
        EXPECT_EQ(editor->EditedFlag()->FlagColorType(), before.FlagColorType());
        if (back)
            backButton->PropagateBackButtonPressed();
        else
            editor->OnCloseButtonClicked();
        // Closing takes some frames; the save is read once the editor has reported that it closed.
        ASSERT_TRUE(RunUntil([&] { return editorClosed; }));
        EXPECT_EQ(storage::testing::Locations(Save()).GetIslandFlagData("Level").FlagEmblemColorType(),
                  back ? before.FlagEmblemColorType() : storage::VezoderuColorType::Red);
    }
}

// The page shown and the tab lit are checked apart, because they differ for two tabs: EmblemColor
// lights its own tab but shows the Color page, and PatternColor does the same.
TEST_F(IslandsMapTest, EachTabShowsItsPageAndColourTabsShareTheColourPage) {
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    struct Case {
        VezoderuFlagPartType tab;
        VezoderuFlagPartType page;
    };
    const Case cases[] = {
        {VezoderuFlagPartType::Color, VezoderuFlagPartType::Color},
        {VezoderuFlagPartType::Emblem, VezoderuFlagPartType::Emblem},
        {VezoderuFlagPartType::EmblemColor, VezoderuFlagPartType::Color},
        {VezoderuFlagPartType::Pattern, VezoderuFlagPartType::Pattern},
        {VezoderuFlagPartType::PatternColor, VezoderuFlagPartType::Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        editor->TabButton(c.tab);
        // Goes over the whole list of pages, so a page left open by the previous case fails here
        // as well.
        for (const auto& page : editor->Pages())
            EXPECT_EQ(page->GetGameObject().ActiveSelf(), page->TypeFlags() == c.page);
        for (const auto& tab : editor->Tabs()) EXPECT_EQ(tab->IsActiveState(), tab->TypeFlags() == c.tab);
    }
    // A choice that does not belong to the tab changes nothing.
    editor->TabButton(VezoderuFlagPartType::Color);
    // Copied by value, as the editor changes its edited flag in place and a reference would
    // compare the flag with itself.
    const storage::FlagDataContainer before = *editor->EditedFlag();
    VezoderuButtonData emblem;
    emblem.FlagPartType = VezoderuFlagPartType::Emblem;
    emblem.EmblemType = VezoderuEmblemType::Emblem_1;
    editor->FlagPartWasSelected(emblem);
    EXPECT_EQ(*editor->EditedFlag(), before);
}

// Follows one premium emblem from locked to selected. The unlock is saved as soon as the ticket is
// spent, while the selection comes later, after the reward overlay has gone, so the two are
// checked at different moments.
TEST_F(IslandsMapTest, APremiumEmblemBoughtWithATicketIsStoredByNameAndSelected) {
    storage::testing::Storage(Save()).SetTickets(2, "test");
    std::vector<std::string> ticketPlacements;
    // Subscribed after the two tickets were granted, and filtered to negative changes, so the list
    // holds the placements of spent tickets.
    storage::testing::Base(Save()).CurrencyChanged.Subscribe(
        [&](int currency, std::int32_t, std::int32_t delta, const std::string& placement) {
            if (currency == static_cast<int>(storage::Currency::Ticket) && delta < 0)
                ticketPlacements.push_back(placement);
        });
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    editor->TabButton(VezoderuFlagPartType::Emblem);
    VezoderuButton* premium = nullptr;
    // The choices of the different flag parts share one list, so other parts are skipped before
    // the emblem type is compared.
    for (const auto& choice : editor->Choices())
        if (choice->Data().FlagPartType == VezoderuFlagPartType::Emblem) {
            EXPECT_NE(choice->Data().EmblemType, VezoderuEmblemType::Emblem_0)
                << "the default emblem is no choice";
            if (choice->Data().EmblemType == VezoderuEmblemType::Emblem_1) premium = choice.Get();
        }
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->IsLocked());
    EXPECT_TRUE(premium->RewardOverlay()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(premium->PickButton()->IsInteractable());

    // Raises the module's completion event by hand with both arguments false, as for a video that
    // did not pay out; the emblem has to stay locked and no ticket is involved.
    premium->RewardModule()->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_TRUE(premium->IsLocked()) << "a video closed early unlocks nothing";

    // One tap takes the count from 2 to 1 and must leave a single spending entry, which proves
    // that the ticket was not charged twice.
    Tap(premium->RewardModule()->TicketButton());
    EXPECT_EQ(storage::testing::Core(Save()).GetTickets(), 1);
    EXPECT_EQ(ticketPlacements, std::vector<std::string>{"FlagColor"});
    EXPECT_TRUE(storage::testing::Locations(Save()).IsPremiumEmblemUnlocked(VezoderuEmblemType::Emblem_1));
    // Reads the raw save text: the emblem must be written as its name and not as a number, so that
    // the stored form does not depend on the enum's values.
    const nlohmann::json stored = ser::ParseJsonText<nlohmann::json>(storage::testing::SaveJsonText(Save()));
    EXPECT_EQ(stored["_unlockedPremiumEmblems"].dump(), R"(["Emblem_1"])");
    // The wait ends when the edited flag has changed; the overlay, the pick button and the lock
    // are checked after that because they belong to the same late step.
    ASSERT_TRUE(
        RunUntil([&] { return editor->EditedFlag()->FlagEmblemType() == VezoderuEmblemType::Emblem_1; }, 60))
        << "the unlocked choice is selected once the overlay has gone";
    EXPECT_FALSE(premium->RewardOverlay()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(premium->PickButton()->IsInteractable());
    EXPECT_FALSE(premium->IsLocked());
}

// The two enumerators have the same value, so code cannot tell them apart. Unlocking one unlocks
// the other, and a flag written with Pattern10 must still read back as Pattern1.
TEST_F(IslandsMapTest, Pattern10IsStoredAsPattern1) {
    static_assert(VezoderuPatternType::Pattern10 == VezoderuPatternType::Pattern1);
    storage::testing::Locations(Save()).SetPremiumPatternUnlocked(VezoderuPatternType::Pattern10);
    EXPECT_TRUE(storage::testing::Locations(Save()).IsPremiumPatternUnlocked(VezoderuPatternType::Pattern1));
    storage::FlagDataContainer flag;
    flag.SetFlagPatternType(VezoderuPatternType::Pattern10);
    // Goes through text both ways, since the name written for a value shared by two enumerators
    // has to be one the reader accepts.
    const nlohmann::json stored = ser::ParseJsonText<nlohmann::json>(ser::ToJsonText(flag));
    storage::FlagDataContainer read;
    ser::FromJsonText(stored.dump(), read);
    EXPECT_EQ(read.FlagPatternType(), VezoderuPatternType::Pattern1);
}

// CleanIslandName is checked alone first, then through the screen, where the rename button, the
// field and the save have to work together.
TEST_F(IslandsMapTest, TheTypedIslandNameIsStoredCleanAndShort) {
    struct Case {
        std::string typed, stored;
    };
    // Spaces at the ends go, inner ones stay, and control characters are dropped without a space
    // in their place. The limit is 24 characters, not bytes: the two-byte letter plus 23 b's makes
    // 25 bytes and is kept whole. Bytes that are not valid UTF-8 vanish, here a stray 0xff and a
    // lead byte 0xc3 with no continuation after it.
    const Case cases[] = {
        {"Gull Rock", "Gull Rock"},
        {"  Gull Rock  ", "Gull Rock"},
        {"Gull\nRock\t\x01", "GullRock"},
        {std::string(200, 'a'), std::string(24, 'a')},
        {"\xc3\xa9" + std::string(30, 'b'), "\xc3\xa9" + std::string(23, 'b')},
        {"Bad\xff\xc3 byte", "Bad byte"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(VezoderuScreen::CleanIslandName(c.typed), c.stored);
    }
    // Through the screen: the name goes to the island the hero is on, whatever island the editor shows.
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    // The editor shows "Level" while the hero is on "Level_3", so a name stored under the wrong
    // island would be noticed.
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    InputField* input = editor->NameInput();
    ASSERT_NE(input, nullptr);
    // Locked until the rename button: the field takes no focus and no typing.
    EXPECT_FALSE(editor->IsNameInputEditable());
    input->ActivateInputField();
    input->InsertText("ignored");
    input->DeactivateInputField();
    // Calls the end-of-edit handler directly as well, so the lock has to hold in the screen and
    // not just in the input field.
    editor->OnIslandNameEditEnded("ignored: editing never started");
    EXPECT_EQ(storage::testing::Locations(Save()).GetIslandData("Level_3").StoredName(), "");
    editor->OnChangeIslandNameButtonClick();
    EXPECT_TRUE(editor->IsNameInputEditable());
    EXPECT_TRUE(input->IsFocused());
    input->ClearText();
    // Two leading spaces and 100 letters need both trimming and cutting: the spaces go first, or
    // fewer than 24 letters would be left.
    input->InsertText("  " + std::string(100, 'z'));
    // Leaving the field ends the edit, which is the moment the name is cleaned, stored and written
    // back into the field.
    input->DeactivateInputField();
    EXPECT_EQ(storage::testing::Locations(Save()).GetIslandData("Level_3").StoredName(),
              std::string(24, 'z'));
    EXPECT_EQ(input->Text(), std::string(24, 'z')) << "the field shows the name as stored";
    EXPECT_TRUE(editor->IsNameInputEditable()) << "locked again only one frame later";
    // The lock comes back a frame after the edit ends, so frames must pass before it can be seen.
    Frames(2);
    EXPECT_FALSE(editor->IsNameInputEditable());
    // The next edit without the button changes nothing more.
    input->ActivateInputField();
    input->InsertText("x");
    input->DeactivateInputField();
    EXPECT_EQ(storage::testing::Locations(Save()).GetIslandData("Level_3").StoredName(),
              std::string(24, 'z'));
}

// ---- flag drawing ----

TEST_F(IslandsMapTest, AFlagFallsBackToTheDefaultsAndHidesAPatternWithoutAMask) {
    // Builds a flag by hand with three masked layers below it. SetLayers takes the emblem before
    // the pattern; all three are the same type, so the compiler would not notice a swap.
    GameObject* object = GameObject::Create("Flag");
    auto* back = GameObject::Create("Back", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* pattern = GameObject::Create("Pattern", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* emblem = GameObject::Create("Emblem", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* flagComponent = object->AddComponent<Flag>();
    flagComponent->SetLayers(back, emblem, pattern);
    // Neither the record's pattern nor the default one has a view.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_vezoderuSettings": {"_defaultVezoderuPatternType": "Pattern8"}})");
    // The emblem type is left unset on purpose, so the emblem drawn below comes from the default.
    storage::FlagDataContainer record;
    record.SetFlagColorType(storage::VezoderuColorType::Yellow);  // no palette entry: the default colour
    record.SetFlagPatternType(VezoderuPatternType::Pattern9);     // neither it nor its default has a view
    flagComponent->Initialize(&record);
    // Green is the palette's default here: Yellow has no entry, so the background has to take
    // Green's colour.
    const settings::VezoderuColor* green =
        settings::GameSettings::Instance()->GetVezoderuColor(storage::VezoderuColorType::Green);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(back->GetColor(), green->Color());
    EXPECT_FALSE(pattern->GetGameObject().ActiveSelf());
    ASSERT_NE(emblem->Mask(), nullptr) << "the default emblem's view cuts the emblem";
    EXPECT_EQ(emblem->Mask()->Name(), "Sprites/Flags/emblem_0");

    // The same component is drawn again with a pattern that has a view: its object was switched
    // off by the first draw and has to come back on, now with the new mask.
    record.SetFlagPatternType(VezoderuPatternType::Pattern2);
    flagComponent->Initialize(&record);
    EXPECT_TRUE(pattern->GetGameObject().ActiveSelf());
    ASSERT_NE(pattern->Mask(), nullptr);
    EXPECT_EQ(pattern->Mask()->Name(), "Sprites/Flags/pattern_2");
}

TEST_F(IslandsMapTest, AFollowingFlagAndNameLabelRedrawWhenTheCurrentIslandChanges) {
    // The deferred events are called statically and shared between components, so the test resets
    // them at its start and again at its end to keep other tests apart from it.
    scene::DeferredComponent::ResetForTests();
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    // Edits the save's own record through the reference it returns, before the flag is enabled, so
    // the first draw already has to show red.
    storage::testing::Locations(Save()).GetIslandFlagData("Level_3").SetFlagColorType(
        storage::VezoderuColorType::Red);
    storage::testing::Locations(Save()).GetIslandData("Level_3").SetName("Gull Rock");
    GameObject* object = GameObject::Create("HudFlag");
    auto* back = GameObject::Create("Back", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* flag = object->AddComponent<Flag>();
    // A flag with just a background: the missing emblem and pattern layers must not stop it from
    // drawing.
    flag->SetLayers(back, nullptr, nullptr);
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    auto* name = label->GetGameObject().AddComponent<IslandName>();
    name->SetLabel(label);
    // The layers and the label are assigned before this call, because it runs the deferred enable,
    // where the two components draw the current island and start listening to the save.
    scene::DeferredComponent::InvokeDeferredEvents();
    const auto colour = [](storage::VezoderuColorType type) {
        return settings::GameSettings::Instance()->GetVezoderuColor(type)->Color();
    };
    EXPECT_EQ(back->GetColor(), colour(storage::VezoderuColorType::Red));
    EXPECT_EQ(label->GetText(), "Gull Rock");

    storage::FlagDataContainer blue;
    blue.SetFlagColorType(storage::VezoderuColorType::Blue);
    // Storing the flag and raising the update event are two steps here; the redraw is expected
    // once the event has been raised. The name below works the same way.
    storage::testing::Locations(Save()).SetIslandFlagData("Level_3", blue);
    storage::testing::Locations(Save()).FlagUpdateEvent();
    EXPECT_EQ(back->GetColor(), colour(storage::VezoderuColorType::Blue));
    storage::testing::Locations(Save()).SetIslandName("Level_3", "Tern Rock");
    storage::testing::Locations(Save()).IslandNameUpdateEvent();
    EXPECT_EQ(label->GetText(), "Tern Rock");
    scene::DeferredComponent::ResetForTests();
}

// The expected coordinates are each sprite's rectangle divided by the 200 x 100 texture. The
// sprite at (0, 0, 100, 100) spans u 0 to 0.5 and v 0 to 1; the mask at (100, 50, 100, 50) spans u
// 0.5 to 1 and v 0.5 to 1. Using different rectangles shows that the two sets are not mixed up.
TEST_F(IslandsMapTest, AMaskedImageSamplesItsSpriteAndItsMaskOverOneQuad) {
    auto texture = std::make_shared<Texture2D>("atlas", 200, 100);
    // OnPopulateMesh is protected in MaskedImage; this test subclass lets the test call it
    // directly.
    auto* image = GameObject::Create("Masked")->AddComponent<ExposedMaskedImage>();
    image->GetGameObject().AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 50));
    image->SetSprite(Sprite::Create(texture, Rect(0, 0, 100, 100)));
    image->SetMask(Sprite::Create(texture, Rect(100, 50, 100, 50)));
    // Two channels lie outside 0 to 1 so that clamping is covered: 1.5 becomes 255 and -1 becomes
    // 0.
    image->SetColor(Color(1.5f, 0.5f, -1.0f, 1.0f));
    VertexHelper mesh;
    image->OnPopulateMesh(mesh);
    std::vector<UIVertex> vertices;
    mesh.GetUIVertexStream(vertices);
    // The stream repeats shared corners, giving 6 entries for the quad, while PopulateUIVertex
    // below reads its 4 distinct corners by index.
    ASSERT_EQ(vertices.size(), 6u) << "two triangles";
    std::vector<UIVertex> corners(4);
    for (int i = 0; i < 4; ++i) mesh.PopulateUIVertex(corners[static_cast<std::size_t>(i)], i);
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(corners[0].uv0, Vector4(0, 0, 0, 0));
    EXPECT_EQ(corners[2].uv0, Vector4(0.5f, 1, 0, 0));
    EXPECT_EQ(corners[0].uv1, Vector4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(corners[2].uv1, Vector4(1, 1, 0, 0));
    EXPECT_EQ(corners[3].uv1, Vector4(1, 0.5f, 0, 0));
    EXPECT_EQ(corners[1].color, Color32(255, 128, 0, 255)) << "clamped, 127.5 rounds to the even 128";
    // The first triangle ends at the top-right corner and the second begins there, so stream
    // entries 2 and 3 are the same corner and the quad is split along that diagonal.
    EXPECT_EQ(vertices[0].position, corners[0].position);
    EXPECT_EQ(vertices[2].position, corners[2].position);
    EXPECT_EQ(vertices[3].position, corners[2].position);
}

}  // namespace
}  // namespace wf::session::travel
