/*
 * Runs the academy screen in one of two modes, reading books or taking paid exams, on one menu
 * whose items are shown, hidden and relabelled per view. SetParameters has to choose the mode
 * before Init, which fills the lists from the cast, picks the starting entry and loads pictures.
 * After that, OnMessage changes the shared state (reading, questionIndex, selectedBook,
 * currentExam) and mostly just sets refreshPending; Update then calls Refresh, which works out the
 * view from that state. Books and exams unlock each other through the items owned in GameData.
 */
#include "Game/Screens/Academy/AcademyMenuState.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/TimeItem.h"
#include "Game/Screens/ItemInfos/AcademyBookItemInfo.h"
#include "Game/Screens/ItemInfos/AcademyExamItemInfo.h"
#include "Game/Screens/SliderMenuLogic.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

namespace {

GameStateFactory::Registrar<AcademyMenuState> registerAcademyMenuState("AcademyMenuState");

// Texts of the table.
constexpr int StudyCategoryText = 200703;
constexpr int QualificationCategoryText = 200704;
constexpr int ReadText = 200705;
constexpr int TakeExamText = 200706;
constexpr int FinishExamText = 200712;
constexpr int FinishBookText = 200713;
constexpr int LeaveText = 200714;
constexpr int BookMissingText = 200715;
constexpr int MayReadText = 200716;
constexpr int ReadAgainText = 200717;
constexpr int PassedTitleText = 200718;
constexpr int PassedText = 200719;
constexpr int FailedTitleText = 200720;
constexpr int FailedText = 200721;
constexpr int LockedBookText = 200722;
constexpr int MoneyText = 70068;
constexpr int AvailableLabelText = 70075;
constexpr int PriceLabelText = 70078;

// Only opens the colour; whoever uses it has to add the closing tag itself.
const char* const RedPrefix = "<color 255 0 0 255>";

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

String TextOf(int id)
{
    return TextManager::Instance()->GetText(id);
}

String Money(int amount)
{
    return TextFormatter::Format(TextOf(MoneyText).CStr(), { amount });
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

// How each view leaves an item, one letter per view in the order of View:
// S shown, H hidden, E shown and enabled, D hidden and disabled, - as it was.
struct ViewItems
{
    const char* name;
    const char* views;
};

// Each string needs a letter for every View value, because ShowView indexes it unchecked. Take
// affirmativeButton, EDEES: enabled in the exam overview, gone during questions, enabled for the
// result and the book list, and merely shown while reading, where UpdateReadingButtons decides the
// rest. A dash relies on the item already being right, from the view before or from the hiding
// done in Init.
const ViewItems ViewTable[] = {
    { "leftRectangle", "SHHSH" },
    { "rightRectangle", "SHHSH" },
    { "itemImage", "SHHSH" },
    { "nextExamText", "SHH--" },
    { "nextExamName", "SHH--" },
    { "priceText", "SHH-H" },
    { "priceLabel", "SHHH-" },
    { "availableLabel", "SHHH-" },
    { "availableText", "SHHH-" },
    { "informationalText", "SHHSH" },
    { "neutralInformationalText", "---SH" },
    { "itemName", "---SH" },
    { "itemList", "---ED" },
    { "twoButtonsSocket", "SHHSS" },
    { "singleButtonSocket", "HHSHH" },
    { "bigRectangle", "HHSHS" },
    { "scrollText", "HSHHS" },
    { "scrollBar", "HSHHS" },
    { "answer1Button", "DED--" },
    { "answer2Button", "DED--" },
    { "answer3Button", "DED--" },
    { "questionsRectangle", "HSH--" },
    { "title", "HHS--" },
    { "outcomeText", "HHS--" },
    { "negativeButton", "ED-ES" },
    { "affirmativeButton", "EDEES" },
};

} // namespace

AcademyMenuState::AcademyMenuState() = default;

AcademyMenuState::~AcademyMenuState() = default;

void AcademyMenuState::SetParameters(const StateParameters& parameters)
{
    mode = NoMode;
    // The last valid mode wins and an unknown value changes nothing: mode=study followed by
    // mode=exam stays Study. Letter case does not matter.
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const StateParameter& parameter = parameters.At(i);
        if (!parameter.name.EqualsNoCase("mode"))
            continue;
        if (parameter.value.EqualsNoCase("study"))
            mode = Study;
        else if (parameter.value.EqualsNoCase("qualification"))
            mode = Qualification;
    }
    if (mode == NoMode) {
        Debug::Print("!!Warning!! ShopMenuState, no mode selected. Use 'mode=study' or 'mode=qualification'!\n");
        mode = Study;
    }
}

bool AcademyMenuState::Init()
{
    BaseState::Init();
    Hud::Instance()->CreateItems();
    MusicPlayer::Instance()->ChangeMusic("fenhavenKulisseMusic", true);
    // The cast has to exist before FillLists searches it, and the menu has to be shown before
    // FillLists puts the book names into its list.
    CreateCast("Academy", "<CP>/Settings/AcademyMenuState_Items.txt", 1);
    LoadCastSettings();
    backgroundTexture = TextureManager::Instance()->LoadTexture("<CP>/shop_textures/background.tga", 1);
    backgroundSprite = std::make_unique<ImageSprite>(backgroundTexture);
    backgroundSprite->SetTextureRect(0.0f, 0.0f, 1024.0f, 768.0f);
    backgroundSprite->SetPosition(backgroundRect[0], backgroundRect[1]);
    backgroundSprite->SetSize(backgroundRect[2], backgroundRect[3]);
    MenuManager::Instance()->Reset();
    menu = MenuManager::Instance()->ShowMenu("AcademyMenuState");
    FillLists();
    if (mode == Qualification) {
        // Takes the first exam whose qualification is not owned yet: with the first two owned,
        // currentExamIndex becomes 2. With all of them owned no exam is chosen, a case
        // ShowExamOverview handles.
        for (size_t i = 0; i < exams.size() && currentExam == nullptr; ++i) {
            if (!GameData::Instance()->HasItem(exams[i]->ItemIndex)) {
                currentExam = exams[i];
                currentExamIndex = static_cast<int>(i);
            }
        }
    } else if (!books.empty()) {
        selectedBook = books.front();
    }
    LoadImages();
    Refresh();
    if (menu != nullptr) {
        menu->Update(0.0f);
        menu->StartTransition(2);
    }
    // The view table leaves the other mode's items as they are, so they are hidden once here;
    // otherwise they would keep whatever state the menu gave them.
    if (mode == Qualification)
        HideStudyItems();
    else
        HideExamItems();
    if (GameStateParameter::Instance()->IsTimeShownInHud() && Hud::Instance()->GetTimeItem() != nullptr)
        Hud::Instance()->GetTimeItem()->Show();
    Refresh();
    return true;
}

bool AcademyMenuState::Exit()
{
    Hud::Instance()->Clear();
    BaseState::Exit();
    MenuManager::Instance()->Reset();
    menu = nullptr;
    for (Texture* picture : pictures) {
        if (picture != nullptr)
            picture->Release();
    }
    pictures.clear();
    if (backgroundTexture != nullptr)
        backgroundTexture->Release();
    backgroundTexture = nullptr;
    backgroundSprite.reset();
    return true;
}

// The lists hold pointers to objects of the cast, in cast order, and do not own them. The names go
// into itemList in that same order, so a selected row is directly an index into books. Both lists
// are filled even if the menu has no itemList.
void AcademyMenuState::FillLists()
{
    books.clear();
    exams.clear();
    if (const Cast* cast = CastManager::Instance()->GetCast("Academy")) {
        for (int i = 0; i < cast->GetMemberCount(); ++i) {
            Object* object = cast->GetMemberAt(i).object;
            if (auto* book = dynamic_cast<AcademyBookItemInfo*>(object))
                books.push_back(book);
            else if (auto* exam = dynamic_cast<AcademyExamItemInfo*>(object))
                exams.push_back(exam);
        }
    }
    auto* list = menu != nullptr ? dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0)) : nullptr;
    if (list == nullptr)
        return;
    std::vector<String> names;
    for (const AcademyBookItemInfo* book : books)
        names.push_back(TextOf(book->NameId));
    list->SetItems(names);
}

void AcademyMenuState::LoadImages()
{
    TextureManager* textures = TextureManager::Instance();
    if (mode == Study) {
        // One picture per book, in list order. ShowBookList looks it up by ItemIndex minus
        // FirstBookItem, so the cast must list the books by rising ItemIndex without gaps,
        // starting at FirstBookItem.
        for (const AcademyBookItemInfo* book : books)
            pictures.push_back(textures->LoadTexture(book->Image.CStr(), 1));
        return;
    }
    if (currentExam == nullptr)
        return;
    pictures.push_back(textures->LoadTexture(currentExam->Image.CStr(), 1));
    if (currentExamIndex + 1 < static_cast<int>(exams.size()))
        pictures.push_back(textures->LoadTexture(exams[currentExamIndex + 1]->Image.CStr(), 1));
}

Texture* AcademyMenuState::PictureAt(int index) const
{
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index] : nullptr;
}

// Works out the view from the state alone. While the start delay runs the overview stays up,
// although questionIndex is already 0. After that an exam of 3 questions shows a question for
// indexes 0 to 2 and the result at 3. A missing exam is caught first, since the later tests read
// currentExam.
void AcademyMenuState::Refresh()
{
    if (menu == nullptr)
        return;
    menu->SetPlaceholder("%Category%",
        mode == Study ? TextOf(StudyCategoryText) : mode == Qualification ? TextOf(QualificationCategoryText) : String("Unknown"));
    if (mode == Qualification) {
        if (currentExam == nullptr || !IsExamRunning() || (startTimer >= 0.0f && startTimer < StartDelay))
            ShowExamOverview();
        else if (questionIndex < currentExam->GetQuestionCount())
            ShowQuestion();
        else
            ShowExamResult();
    } else if (mode == Study) {
        if (reading)
            ShowReading();
        else
            ShowBookList();
    }
}

// Has to run first in each Show method, because those then override single items, such as
// disabling a button the table has just enabled.
void AcademyMenuState::ShowView(View view)
{
    for (const ViewItems& entry : ViewTable) {
        switch (entry.views[view]) {
        case 'S':
            SetItemShown(entry.name, true);
            break;
        case 'H':
            SetItemShown(entry.name, false);
            break;
        case 'E':
            SetItemShown(entry.name, true);
            SetItemEnabled(entry.name, true);
            break;
        case 'D':
            SetItemShown(entry.name, false);
            SetItemEnabled(entry.name, false);
            break;
        default:
            break;
        }
    }
}

void AcademyMenuState::SetItemShown(const char* name, bool shown)
{
    MenuItem* item = menu != nullptr ? menu->FindItem(name, 0) : nullptr;
    if (item == nullptr)
        return;
    if (shown)
        item->SetVisible(true);
    else
        item->Hide();
}

void AcademyMenuState::SetItemEnabled(const char* name, bool enabled)
{
    MenuItem* item = menu != nullptr ? menu->FindItem(name, 0) : nullptr;
    if (item == nullptr)
        return;
    if (enabled)
        item->SetEnabled(true);
    else
        item->Disable();
}

bool AcademyMenuState::IsItemLive(const char* name) const
{
    const MenuItem* item = menu != nullptr ? menu->FindItem(name, 0) : nullptr;
    return item != nullptr && item->IsVisible() && item->IsEnabled();
}

// The label's placeholder is the item's name between percent signs, so negativeButton gets its
// text through %negativeButton%. The menu is used untested here; Refresh and UpdateReadingButtons
// check it beforehand.
void AcademyMenuState::SetButton(const char* name, int labelId, const char* command)
{
    const String key = String("%") + name + "%";
    menu->SetPlaceholder(key.CStr(), TextOf(labelId));
    if (auto* button = dynamic_cast<MenuButton*>(menu->FindItem(name, 0)))
        button->SetOnSelect(command);
}

// x and y pick a 48 by 48 piece of the button's texture; the callers pass multiples of 48.
void AcademyMenuState::SetIconRect(const char* name, float x, float y)
{
    if (auto* button = dynamic_cast<MenuButton*>(menu->FindItem(name, 0)))
        button->SetTextureRect(Rect(x, y, 48.0f, 48.0f));
}

void AcademyMenuState::HideStudyItems()
{
    SetItemShown("itemName", false);
    SetItemShown("neutralInformationalText", false);
    SetItemShown("itemList", false);
    SetItemEnabled("itemList", false);
}

void AcademyMenuState::HideExamItems()
{
    for (const char* name : { "priceText", "nextExamText", "nextExamName", "questionsRectangle", "title", "outcomeText" })
        SetItemShown(name, false);
    for (const char* name : { "answer1Button", "answer2Button", "answer3Button" }) {
        SetItemShown(name, false);
        SetItemEnabled(name, false);
    }
}

void AcademyMenuState::ShowExamOverview()
{
    ShowView(ExamOverview);
    SetButton("negativeButton", LeaveText, "CloseAcademy");
    SetButton("affirmativeButton", TakeExamText, "TakeExam");
    menu->SetPlaceholder("%priceLabel%", TextOf(PriceLabelText));
    menu->SetPlaceholder("%availableLabel%", TextOf(AvailableLabelText));
    const int money = GameData::Instance()->GetMoney();
    menu->SetPlaceholder("%availableText%", Money(money));
    if (currentExam == nullptr) {
        // Every qualification is owned: nothing to take, only the way out.
        menu->SetPlaceholder("%nextExamName%", "");
        menu->SetPlaceholder("%priceText%", "");
        menu->SetPlaceholder("%Informational%", "");
        SetItemEnabled("affirmativeButton", false);
        return;
    }
    menu->SetPlaceholder("%nextExamName%", TextOf(currentExam->NameId));
    String price = Money(currentExam->Cost);
    // Agrees with the button test further down: at a cost of 100, money of 99 makes the price red
    // and disables the button, while 100 leaves it plain and is enough.
    if (money < currentExam->Cost)
        price = TextFormatter::Format("%s%s</color>", { RedPrefix, price });
    menu->SetPlaceholder("%priceText%", price);
    // The item 4 below the exam's own index is the book to be read first, which FinishBook grants.
    // Without it the hint appears, the money is hidden and the button is off, however much money
    // there is.
    if (GameData::Instance()->HasItem(currentExam->ItemIndex - 4)) {
        menu->SetPlaceholder("%Informational%", "");
        SetItemEnabled("affirmativeButton", money >= currentExam->Cost);
    } else {
        menu->SetPlaceholder("%Informational%", TextOf(BookMissingText));
        SetItemShown("availableLabel", false);
        SetItemShown("availableText", false);
        SetItemEnabled("affirmativeButton", false);
    }
    if (auto* image = dynamic_cast<MenuImage*>(menu->FindItem("itemImage", 0))) {
        image->SetTexture(PictureAt(0));
        image->SetTextureRect(currentExam->ImageRect);
    }
}

void AcademyMenuState::ShowQuestion()
{
    ShowView(Question);
    AcademyQuestion& question = currentExam->GetQuestion(questionIndex);
    // Formatting runs twice: the first pass joins four pieces that each hold a %s of their own,
    // and the second fills those with the question and answers A, B and C. Answers 0 to 2 are read
    // unchecked, so each question needs all three.
    const String format = TextFormatter::Format("%s%s%s%s",
        { "<scale 1>%s</scale><scale 0.4><br><br></scale>",
            "<scale 0.8>A</scale><br><scale 0.8>%s</scale><scale 0.4><br><br></scale>",
            "<scale 0.8>B</scale><br><scale 0.8>%s</scale><scale 0.4><br><br></scale>",
            "<scale 0.8>C</scale><br><scale 0.8>%s</scale>" });
    menu->SetPlaceholder("%scrollText%",
        TextFormatter::Format(format.CStr(),
            { TextOf(question.TextId), TextOf(question.Answers[0].TextId), TextOf(question.Answers[1].TextId),
                TextOf(question.Answers[2].TextId) }));
    ScrollTextToTop();
}

void AcademyMenuState::ShowExamResult()
{
    ShowView(Result);
    SetButton("affirmativeButton", FinishExamText, "FinishExam");
    // One wrong answer is enough to fail: 2 right out of 3 shows the failed texts. FinishExam
    // applies the same rule when it grants the qualification, so the two must change together.
    if (wrongAnswers > 0) {
        menu->SetPlaceholder("%title%", TextOf(FailedTitleText));
        menu->SetPlaceholder("%outcomeText%", TextOf(FailedText));
    } else {
        menu->SetPlaceholder("%title%", TextOf(PassedTitleText));
        menu->SetPlaceholder("%outcomeText%",
            TextFormatter::Format("%s %s", { TextOf(PassedText), TextOf(currentExam->PositiveOutcomeId) }));
    }
}

bool AcademyMenuState::IsBookOwned(const AcademyBookItemInfo* book) const
{
    return book != nullptr && GameData::Instance()->HasItem(book->ItemIndex);
}

// An exam sits 4 above its own book, so the item 3 above a book is the qualification of the book
// before it. Were FirstQualificationItem 24, book 20 would give 23, which is below the
// qualifications, and be open from the start; book 21 would need item 24. The book must not be
// null.
bool AcademyMenuState::MayRead(const AcademyBookItemInfo* book) const
{
    const int prerequisite = book->ItemIndex + 3;
    return prerequisite < FirstQualificationItem || GameData::Instance()->HasItem(prerequisite);
}

String AcademyMenuState::LockedBookHint() const
{
    // Counts the qualifications owned in a row from the first: with two owned, missing is 2 and
    // the hint names exams[2], which relies on the exams being listed by rising ItemIndex. The
    // loop ends because this is called for a book MayRead refused, so at least that prerequisite
    // is not owned.
    int missing = 0;
    while (GameData::Instance()->HasItem(FirstQualificationItem + missing))
        ++missing;
    // The exam's name is shown as it stands; a missing exam leaves the hint
    // without a name rather than reading past the list.
    String name;
    if (missing < static_cast<int>(exams.size()))
        name = TextOf(exams[missing]->NameId);
    name.MakeLower();
    return TextFormatter::Format(TextOf(LockedBookText).CStr(), { name });
}

void AcademyMenuState::ShowBookList()
{
    ShowView(BookList);
    SetButton("negativeButton", LeaveText, "CloseAcademy");
    SetButton("affirmativeButton", ReadText, "Read");
    SetIconRect("affirmativeButton", 48.0f, 48.0f);
    if (selectedBook == nullptr) {
        SetItemEnabled("affirmativeButton", false);
        return;
    }
    menu->SetPlaceholder("%itemName%", TextOf(selectedBook->DescriptionId));
    // The table shows both info texts in this view, and each branch hides the one it did not fill.
    if (MayRead(selectedBook)) {
        menu->SetPlaceholder("%neutralInformational%", TextOf(IsBookOwned(selectedBook) ? ReadAgainText : MayReadText));
        SetItemShown("informationalText", false);
        SetItemEnabled("affirmativeButton", true);
    } else {
        menu->SetPlaceholder("%Informational%", LockedBookHint());
        SetItemShown("neutralInformationalText", false);
        SetItemEnabled("affirmativeButton", false);
    }
    if (auto* image = dynamic_cast<MenuImage*>(menu->FindItem("itemImage", 0))) {
        image->SetTexture(PictureAt(selectedBook->ItemIndex - FirstBookItem));
        image->SetTextureRect(selectedBook->ImageRect);
    }
}

void AcademyMenuState::ShowReading()
{
    ShowView(Reading);
    if (selectedBook != nullptr)
        menu->SetPlaceholder("%scrollText%", TextOf(selectedBook->TextId));
    // The buttons depend on the slider's position, so the text is scrolled back before they are
    // worked out.
    ScrollTextToTop();
    UpdateReadingButtons();
}

void AcademyMenuState::ScrollTextToTop()
{
    SliderMenuLogic::ScrollTextToTop(menu);
}

// Runs on slider moves too, so it adjusts just the buttons; a full Refresh would go through
// ShowReading and throw the text back to the top.
void AcademyMenuState::UpdateReadingButtons()
{
    if (menu == nullptr)
        return;
    if (IsBookOwned(selectedBook)) {
        SetItemShown("negativeButton", false);
        SetItemShown("twoButtonsSocket", false);
        SetItemShown("singleButtonSocket", true);
        SetButton("affirmativeButton", LeaveText, "QuitReading");
        SetIconRect("affirmativeButton", 0.0f, 96.0f);
        return;
    }
    SetButton("negativeButton", LeaveText, "QuitReading");
    SetButton("affirmativeButton", FinishBookText, "FinishBook");
    SetIconRect("affirmativeButton", 48.0f, 48.0f);
    const auto* bar = dynamic_cast<const MenuSlider*>(menu->FindItem("scrollBar", 0));
    // The slider's minimum counts as the end of the text. Before it only leaving is possible, at
    // it only finishing: with a minimum of 0, a value of 0.2 enables leaving and 0 enables
    // finishing. Without a slider the end is not reached.
    const bool atEnd = bar != nullptr && bar->GetValue() == bar->GetMinValue();
    SetItemEnabled("affirmativeButton", atEnd);
    SetItemEnabled("negativeButton", !atEnd);
}

intptr_t AcademyMenuState::OnMessage(int messageId, void* parameter)
{
    if (messageId == MessageId("ListItemSelected")) {
        auto* list = menu != nullptr ? dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0)) : nullptr;
        // Selections are ignored while the list is hidden or disabled, as it is during reading,
        // and choosing the same book again does not rebuild the view.
        if (list == nullptr || !list->IsEnabled() || !list->IsVisible())
            return MessageAnswer::NotHandled;
        const int index = list->GetSelectedIndex();
        if (index < 0 || index >= static_cast<int>(books.size()) || books[index] == selectedBook)
            return MessageAnswer::NotHandled;
        selectedBook = books[index];
        Refresh();
    } else if (messageId == MessageId("TakeExam")) {
        // The running test keeps a second press from charging for the same exam twice.
        if (mode == Qualification && !IsExamRunning() && currentExam != nullptr)
            StartExam();
    } else if (messageId == MessageId("Answer1")) {
        Answer(0);
    } else if (messageId == MessageId("Answer2")) {
        Answer(1);
    } else if (messageId == MessageId("Answer3")) {
        Answer(2);
    } else if (messageId == MessageId("CloseAcademy")) {
        GameData::Instance()->ChangeStatePassingTime("CityState", StateParameters());
    } else if (messageId == MessageId("QuitReading")) {
        QuitReading();
    } else if (messageId == MessageId("ConfirmQuitReading")) {
        MenuManager::Instance()->CloseSubMenu();
        reading = false;
        // The rebuild is left to Update, which does it once this menu is the current one again.
        refreshPending = true;
    } else if (messageId == MessageId("CancelQuitReading")) {
        MenuManager::Instance()->CloseSubMenu();
    } else if (messageId == MessageId("Read")) {
        // Whether the book may be read is not asked here: ShowBookList has disabled the button for
        // a locked one, and OnAffirmative respects that.
        reading = true;
        refreshPending = true;
    } else if (messageId == MessageId("FinishBook")) {
        if (selectedBook != nullptr)
            GameData::Instance()->SetItemCount(selectedBook->ItemIndex, 1);
        reading = false;
        refreshPending = true;
    } else if (messageId == MessageId("FinishExam")) {
        FinishExam();
    } else if (messageId == MessageId("ScrollBarSliderChanged")) {
        const MenuItem* bar = menu != nullptr ? menu->FindItem("scrollBar", 0) : nullptr;
        // Exam questions use the same scroll bar, and the mode test keeps the reading buttons from
        // coming up there.
        if (bar != nullptr && bar->IsVisible() && mode == Study)
            UpdateReadingButtons();
    } else if (messageId == MessageId("Negative")) {
        OnNegative();
    } else if (messageId == MessageId("Affirmative")) {
        OnAffirmative();
    } else {
        return MessageAnswer::NotHandled;
    }
    return MessageAnswer::Handled;
}

// An owned book closes at once. For an unread one reading stays true until ConfirmQuitReading
// arrives; CancelQuitReading just closes the question, so the text stays as it was.
void AcademyMenuState::QuitReading()
{
    if (IsBookOwned(selectedBook)) {
        reading = false;
        refreshPending = true;
    } else {
        MenuManager::Instance()->LoadMenu("AcademyMenuState_MessageConfirmQuitReading", 1.0f);
    }
}

// The fee is taken at the start and is not returned after a failed exam. The timer starts at 0, so
// Refresh keeps the overview up, now with the reduced money, until Update has counted past
// StartDelay.
void AcademyMenuState::StartExam()
{
    startTimer = 0.0f;
    SoundEngine::Instance()->PlaySound("coins");
    GameData::Instance()->SpendMoney(currentExam->Cost);
    questionIndex = 0;
    refreshPending = true;
}

void AcademyMenuState::Answer(int answer)
{
    // Refuses answers when questionIndex is -1, as FinishExam leaves it, and after the last
    // question, when it equals the question count.
    if (currentExam == nullptr || questionIndex < 0 || questionIndex >= currentExam->GetQuestionCount())
        return;
    if (currentExam->GetQuestion(questionIndex).Answers[answer].RightAnswer)
        ++rightAnswers;
    else
        ++wrongAnswers;
    ++questionIndex;
    refreshPending = true;
}

void AcademyMenuState::FinishExam()
{
    refreshPending = true;
    // A pass grants the qualification and moves on to the next exam; after a fail currentExam
    // stays, so it can be taken again for its fee.
    if (wrongAnswers == 0 && currentExam != nullptr) {
        GameData::Instance()->SetItemCount(currentExam->ItemIndex, 1);
        if (currentExamIndex + 1 < static_cast<int>(exams.size())) {
            ++currentExamIndex;
            currentExam = exams[currentExamIndex];
        } else {
            // With no further exam the state is left, so the refresh requested above is taken
            // back.
            SendSelf("CloseAcademy");
            refreshPending = false;
        }
    }
    rightAnswers = 0;
    wrongAnswers = 0;
    questionIndex = -1;
}

// Calls OnMessage directly, so the command has run by the time this returns.
void AcademyMenuState::SendSelf(const char* message)
{
    OnMessage(MessageId(message), nullptr);
}

// Does what the visible button would do, and nothing during an exam. An owned book being reread
// has no negative button; its affirmative button carries QuitReading, so that one is tested
// instead.
void AcademyMenuState::OnNegative()
{
    if (IsItemLive("negativeButton")) {
        if (mode == Qualification) {
            if (!IsExamRunning())
                SendSelf("CloseAcademy");
        } else {
            SendSelf(reading ? "QuitReading" : "CloseAcademy");
        }
    } else if (IsItemLive("affirmativeButton") && mode == Study && reading && IsBookOwned(selectedBook)) {
        SendSelf("QuitReading");
    }
}

void AcademyMenuState::OnAffirmative()
{
    if (!IsItemLive("affirmativeButton"))
        return;
    // While a question is open neither exam command fits, and with an owned book open nothing is
    // sent, because leaving it belongs to OnNegative.
    if (mode == Qualification) {
        if (!IsExamRunning())
            SendSelf("TakeExam");
        else if (currentExam != nullptr && questionIndex >= currentExam->GetQuestionCount())
            SendSelf("FinishExam");
    } else if (reading) {
        if (!IsBookOwned(selectedBook))
            SendSelf("FinishBook");
    } else {
        SendSelf("Read");
    }
}

void AcademyMenuState::CheckFirstPlayed()
{
    // Until the transition state is 2 each update tries again; the flag then keeps the message
    // from being asked for twice.
    if (firstPlayedHandled || menu == nullptr || menu->GetTransitionState() != 2)
        return;
    firstPlayedHandled = true;
    if (mode == Qualification)
        GameData::Instance()->ShowFirstPlayedMessage("AcademyMenuState_FirstPlayedQualification", "Qualification", 1);
    else
        GameData::Instance()->ShowFirstPlayedMessage("AcademyMenuState_FirstPlayedStudy", "Study", 1);
}

bool AcademyMenuState::Update(float dt)
{
    // A negative startTimer means off. The first update past StartDelay switches it off and draws
    // the first question; the count goes on even while another menu is current.
    if (startTimer >= 0.0f) {
        startTimer += dt;
        if (startTimer > StartDelay) {
            startTimer = -1.0f;
            Refresh();
        }
    }
    CheckFirstPlayed();
    bool answer = true;
    // While another menu is current, the pending refresh, the HUD, the list and the clock all
    // stand still; the animals below are updated regardless.
    if (menu != nullptr && MenuManager::Instance()->GetCurrentMenu() == menu) {
        if (refreshPending) {
            refreshPending = false;
            Refresh();
        }
        Hud::Instance()->Update(dt);
        if (mode == Study && !reading) {
            if (auto* list = dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0))) {
                if (Held(GameAction::MenuUp))
                    list->SelectPrevious();
                else if (Held(GameAction::MenuDown))
                    list->SelectNext();
            }
        }
        answer = BaseState::Update(dt);
        GameData::Instance()->AdvanceClock(dt);
    }
    AnimalPropertiesManager::Instance()->Update(dt);
    return answer;
}

bool AcademyMenuState::Render()
{
    BaseState::Render();
    return true;
}

bool AcademyMenuState::Render2D()
{
    if (backgroundSprite != nullptr) {
        // The geometry is brought up to date before the sprite is drawn, and the HUD comes last so
        // that it lies over the background.
        backgroundSprite->UpdateGeometry();
        SpriteManager::Instance()->Begin();
        backgroundSprite->Render();
        SpriteManager::Instance()->End();
    }
    Hud::Instance()->Render();
    return true;
}
