/*
 * Plays random input on the running dialog, one event for each Step, picking targets among the
 * windows visible at that moment and drawing its choices from a single generator seeded by the
 * constructor. An event that opens the colour chooser does not return until the chooser closes;
 * meanwhile the queued ModalIdle step answers from inside that nested loop and queues itself
 * again. Start therefore has to come before the first Step, and Finish before the click that opens
 * the last chooser. Trouble is collected in faults_ for the caller to read after each event, while
 * recent_ keeps a short trail of what led there.
 */
#include "monkey.h"

#include <algorithm>
#include <sstream>

#include "platform/controls/color_chooser_parts.h"
#include "platform/controls/commctrl.h"
#include "platform/user/dialog.h"
#include "support/seeded_random.h"

namespace reliability {

namespace {

constexpr std::size_t kRecentKept = 24;
// A chooser session ends by OK or Cancel after this many steps at the latest; past kStuckSteps the stream has
// found a chooser that will not close and ends it itself.
constexpr int kChooserStepLimit = 24;
constexpr int kStuckSteps = 200;

// The comparison is exact and case-sensitive. A failed lookup leaves the zeroed buffer empty,
// which matches no real class name.
bool IsClass(HWND hwnd, const char* name) {
    char buffer[64] = {};
    ::GetClassName(hwnd, buffer, int(sizeof buffer));
    return std::string(buffer) == name;
}

// EnumChildWindows also descends into the children of children, so controls on the pages are
// found. IsWindowVisible takes the parents into account, which leaves out controls on a hidden
// page. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM lParam) {
    if (::IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

}  // namespace

// The generator takes the seed once; seed_ is kept only so that Fault can print it.
Monkey::Monkey(DialogSession& test, std::uint64_t seed) : t_(test), seed_(seed), rng_(seed) {}

int Monkey::Uniform(int lo, int hi) { return seeded::Between(rng_, lo, hi); }

bool Monkey::Chance(double p) { return seeded::Chance(rng_, p); }

// Drops the oldest entry before adding, so the trail holds at most 24 lines, each like "#17 click
// tab 2". Callers note an event before sending its input, so an event that goes wrong is already
// in the trail.
void Monkey::Note(std::string what) {
    if (recent_.size() == kRecentKept) recent_.pop_front();
    recent_.push_back("#" + std::to_string(index_) + " " + std::move(what));
}

// Only records the fault and lets the event run on; stopping is up to whoever reads Faults().
void Monkey::Fault(std::string what) {
    faults_.push_back("seed " + std::to_string(seed_) + ", event " + std::to_string(index_) + ": " + what);
}

std::string Monkey::RecentEvents() const {
    std::ostringstream out;
    for (const std::string& e : recent_) out << "  " << e << "\n";
    return out.str();
}

std::string Monkey::Reach() const {
    std::string text = "events per page";
    for (long n : pageEvents_) text += " " + std::to_string(n);
    return text + ", in a dropped list " + std::to_string(droppedListEvents_) + ", colour chooser sessions " +
           std::to_string(chooserSessions_);
}

// The queued step runs once, so ModalIdle calls this again to keep one pending. The lambda holds
// this, so the Monkey must stay alive as long as the step can still run.
void Monkey::Start() {
    t_.RunWhenModalIdle([this] { ModalIdle(); });
}

// Opens and clicks nothing itself: ModalIdle reads both members when the next chooser waits for
// input.
void Monkey::Finish(COLORREF crAnswer) {
    finishing_ = true;
    finishColor_ = crAnswer;
}

std::vector<HWND> Monkey::VisibleControls() {
    std::vector<HWND> found;
    ::EnumChildWindows(t_.Dlg().GetSafeHwnd(), CollectVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Gives the first visible combo box with its list down, or null when there is none.
HWND Monkey::DroppedCombo() {
    for (HWND hwnd : VisibleControls()) {
        if (IsClass(hwnd, "ComboBox") && ::SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0)) return hwnd;
    }
    return nullptr;
}

POINT Monkey::PointIn(HWND hwnd) {
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    // Right and bottom lie just outside a window rectangle, hence the minus one: left 10 and right
    // 50 give x from 10 to 49. For an empty rectangle std::max keeps the upper bound from falling
    // below the lower one, so left 10 and right 10 give 10.
    return POINT{Uniform(rc.left, std::max(rc.left, rc.right - 1)), Uniform(rc.top, std::max(rc.top, rc.bottom - 1))};
}

POINT Monkey::PointNear(HWND hwnd) {
    POINT p = PointIn(hwnd);
    // One point in five is shifted by up to 30 pixels each way, so it can land on a neighbour, on
    // a gap or outside the dialog.
    if (Chance(0.2)) {
        p.x += Uniform(-30, 30);
        p.y += Uniform(-30, 30);
    }
    return p;
}

POINT Monkey::PointInDialog() {
    // The client area only: the caption's close box would end the program, which is no fault.
    RECT rc;
    ::GetClientRect(t_.Dlg().GetSafeHwnd(), &rc);
    // The client rectangle starts at 0,0, so the random offsets are client coordinates; the input
    // helpers called with a bare x and y take screen points.
    const POINT p =
        desktop::Desktop::ToScreen(t_.Dlg().GetSafeHwnd(), Uniform(0, rc.right - 1), Uniform(0, rc.bottom - 1));
    return p;
}

host::MouseButton Monkey::AnyButton() { return Chance(0.8) ? host::MouseButton::Left : host::MouseButton::Right; }

std::string Monkey::RandomText() {
    static const char* const kTexts[] = {
        "a",
        "Hello",
        "12",
        "-5",
        "0",
        "999999999",
        "255",
        "  ",
        "\t",
        "&Mnemonic",
        "\xC3\xA9t\xC3\xA9",
        "\xE4\xB8\xAD\xE6\x96\x87",
        "\xF0\x9F\x98\x80",
        "\xFF\xFE\xC3",
        "%s%d%n",
        "\\n\\r",
        "x&&y",
    };
    std::string text = kTexts[Uniform(0, int(std::size(kTexts)) - 1)];
    // One text in fifty is replaced by a run of 100 to 600 copies of a single capital letter, so
    // edit fields also meet long input; a draw of 2 gives 'C'.
    if (Chance(0.02)) text = std::string(std::size_t(Uniform(100, 600)), char('A' + Uniform(0, 25)));
    return text;
}

void Monkey::ClickTab() {
    CRect rc;
    const int nTab = Uniform(0, CPageTabCtrl::PAGE_COUNT - 1);
    // Without a rectangle for the tab the event passes with neither a note nor any input.
    if (!t_.Dlg().m_tabPages.GetItemRect(nTab, &rc)) return;
    Note("click tab " + std::to_string(nTab));
    // The item rectangle is relative to the tab control, so the click names that window instead of
    // giving a screen point.
    t_.Click(t_.Dlg().m_tabPages.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
}

void Monkey::ClickControl(host::MouseButton button) {
    // Collected afresh for each event, since the previous one may have changed the page. The empty
    // check must come before the draw, whose upper bound would otherwise be -1.
    const std::vector<HWND> controls = VisibleControls();
    if (controls.empty()) return;
    const POINT p = PointNear(controls[std::size_t(Uniform(0, int(controls.size()) - 1))]);
    Note("click " + std::to_string(p.x) + "," + std::to_string(p.y) +
         (button == host::MouseButton::Right ? " right" : ""));
    t_.Click(p.x, p.y, button);
}

void Monkey::DoubleClickControl() {
    const std::vector<HWND> controls = VisibleControls();
    if (controls.empty()) return;
    // Uses PointIn rather than PointNear, so the double click stays within the chosen window's
    // rectangle.
    const POINT p = PointIn(controls[std::size_t(Uniform(0, int(controls.size()) - 1))]);
    Note("double click " + std::to_string(p.x) + "," + std::to_string(p.y));
    t_.DoubleClick(p.x, p.y);
}

void Monkey::Drag(HWND within, bool toAnywhere) {
    const host::MouseButton button = AnyButton();
    POINT p = PointIn(within);
    Note("drag from " + std::to_string(p.x) + "," + std::to_string(p.y));
    t_.Press(p.x, p.y, button);
    // One to six moves; p keeps the last point, so the button is released where the pointer
    // stopped.
    for (int n = Uniform(1, 6); n > 0; --n) {
        // With toAnywhere set, about three moves in ten leave for a random point of the dialog,
        // while the others stay in or near the window where the drag began.
        p = toAnywhere && Chance(0.3) ? PointInDialog() : PointNear(within);
        t_.MoveTo(p.x, p.y);
    }
    // Now and then time passes while the button is still down, so that timers can fall due in the
    // middle of a drag.
    if (Chance(0.05)) t_.Advance(DWORD(Uniform(0, 600)));
    // Must release the same button that was pressed, or it would stay held through the events that
    // follow.
    t_.Release(p.x, p.y, button);
}

void Monkey::Hover() {
    const POINT p = PointInDialog();
    Note("move " + std::to_string(p.x) + "," + std::to_string(p.y));
    t_.MoveTo(p.x, p.y);
    if (Chance(0.3)) t_.Advance(DWORD(Uniform(1, 1500)));  // hover notices, tooltips, timers
}

void Monkey::WheelOver() {
    const POINT p = PointInDialog();
    // 120 is one wheel notch. The line below sends one to three of them, so -120 drawn with 3
    // sends -360, while the note gives only the single notch and its direction.
    const int delta = Chance(0.5) ? 120 : -120;
    Note("wheel " + std::to_string(delta));
    t_.Wheel(p.x, p.y, delta * Uniform(1, 3));
}

void Monkey::PressKeys() {
    static const int kKeys[] = {VK_TAB, VK_LEFT,  VK_RIGHT, VK_UP, VK_DOWN,   VK_SPACE, VK_HOME,
                                VK_END, VK_PRIOR, VK_NEXT,  VK_F4, VK_DELETE, VK_BACK,  'A'};
    const int vk = kKeys[Uniform(0, int(std::size(kKeys)) - 1)];
    // The chances multiply along the chain: 70% no modifier, 0.3 x 0.4 = 12% Shift, 0.18 x 0.7 =
    // 12.6% Control, and the remaining 5.4% Alt.
    const int modifier = Chance(0.7) ? 0 : Chance(0.4) ? VK_SHIFT : Chance(0.7) ? VK_CONTROL : VK_MENU;
    // Alt goes only with the arrows that open and close a list: Alt with anything else is a system command.
    if (modifier == VK_MENU && vk != VK_UP && vk != VK_DOWN) return;
    Note("key " + std::to_string(vk) + (modifier ? " with " + std::to_string(modifier) : std::string()));
    // The modifier goes down before the key and comes up after it, so the key is pressed under it
    // and nothing stays held for the next event.
    if (modifier) t_.KeyDown(modifier);
    t_.KeyDown(vk, Chance(0.1) ? Uniform(2, 8) : 1);
    t_.KeyUp(vk);
    if (modifier) t_.KeyUp(modifier);
}

void Monkey::EnterOnButton() {
    // Enter goes to the default push button, and the main dialog has none: Enter anywhere but on a push
    // button ends the program, as in any dialog. So the stream presses it only on a push button.
    const LRESULT code = ::SendMessage(::GetFocus(), WM_GETDLGCODE, 0, 0);
    // A push button reports one of these two codes, depending on whether it is the default at the
    // moment; either will do. With the focus elsewhere the event is dropped without a note.
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) return;
    Note("enter");
    t_.Key(VK_RETURN);
}

void Monkey::DroppedListStep(HWND combo) {
    RECT rc{};
    ::SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
    // Six equal draws: 4 and 5 both fall to the default, so a click comes up one time in three and
    // each other action one time in six.
    switch (Uniform(0, 5)) {
        case 0:
            Note("esc in a dropped list");
            t_.Key(VK_ESCAPE);
            break;
        case 1:
            Note("enter in a dropped list");
            t_.Key(VK_RETURN);
            break;
        case 2:
            Note("down in a dropped list");
            t_.Key(Chance(0.5) ? VK_DOWN : VK_UP);
            break;
        case 3: {
            const POINT p{Uniform(rc.left, std::max(rc.left, rc.right - 1)),
                          Uniform(rc.top, std::max(rc.top, rc.bottom - 1))};
            Note("move in a dropped list");
            t_.MoveTo(p.x, p.y);
            break;
        }
        default: {
            const POINT p{Uniform(rc.left, std::max(rc.left, rc.right - 1)),
                          Uniform(rc.top, std::max(rc.top, rc.bottom - 1))};
            Note("click in a dropped list " + std::to_string(p.x) + "," + std::to_string(p.y));
            t_.Click(p.x, p.y);
            break;
        }
    }
}

void Monkey::TypeText() {
    const std::string text = RandomText();
    Note("type " + std::to_string(text.size()) + " bytes");
    t_.Type(text);
}

void Monkey::Step(long index) {
    index_ = index;
    // ModalIdle takes a zero here as the start of a new chooser session, so the count has to be
    // cleared before the event's input goes out.
    modalSteps_ = 0;
    // Counted before the input is sent, so an event that switches pages is credited to the page it
    // started on.
    for (int n = 0; n < CPageTabCtrl::PAGE_COUNT; ++n) {
        if (::IsWindowVisible(t_.Dlg().m_tabPages.m_pPages[n]->GetSafeHwnd())) ++pageEvents_[n];
    }
    // An open list takes seven events in ten. The other three fall through to the ordinary mix, so
    // the dialog also gets input while a list is down.
    if (HWND combo = DroppedCombo(); combo && Chance(0.7)) {
        ++droppedListEvents_;
        DroppedListStep(combo);
        return;
    }
    // The limits below are cumulative, and each branch's share is the gap to the limit before it:
    // 10% tabs, 30% clicks, 5% double clicks, 10% drags, 12% hovers, 3% wheel, 18% keys, 2% Enter,
    // 6% text and 4% clock. A roll of 57 is past 55 and below 67, so it hovers.
    const int roll = Uniform(0, 99);
    if (roll < 10) {
        ClickTab();
    } else if (roll < 40) {
        ClickControl(Chance(0.93) ? host::MouseButton::Left : host::MouseButton::Right);
    } else if (roll < 45) {
        DoubleClickControl();
    } else if (roll < 55) {
        const std::vector<HWND> controls = VisibleControls();
        if (!controls.empty()) Drag(controls[std::size_t(Uniform(0, int(controls.size()) - 1))], Chance(0.3));
    } else if (roll < 67) {
        Hover();
    } else if (roll < 70) {
        WheelOver();
    } else if (roll < 88) {
        PressKeys();
    } else if (roll < 90) {
        EnterOnButton();
    } else if (roll < 96) {
        TypeText();
    } else {
        Note("advance the clock");
        t_.Advance(DWORD(Uniform(1, 3000)));
    }
}

void Monkey::Settle() {
    // DroppedCombo names only the first open list, so each pass looks again before sending Esc.
    // The limit on passes keeps a list that ignores Esc from looping here for good.
    for (int n = 0; n < 4; ++n) {
        HWND combo = DroppedCombo();
        if (!combo) return;
        Note("settle: esc in a dropped list");
        t_.Key(VK_ESCAPE);
    }
    Fault("a dropped list stays open after Esc");
}

void Monkey::ModalIdle() {
    HWND active = ::GetActiveWindow();
    // An active window other than the main dialog is taken to be the chooser.
    if (active == nullptr || active == t_.Dlg().GetSafeHwnd()) {
        // A nested loop that is not the chooser's: nothing the stream knows how to answer. Answering it again
        // and again would hang the run, so after a few tries it is left to starve and end.
        Fault("a modal loop other than the colour chooser waited for input");
        ::ReleaseCapture();
        // foreignWaits_ is not reset between events, so this counts over the whole run: waits one
        // to eight queue the step again, and the ninth retires it and leaves nothing pending.
        if (++foreignWaits_ <= 8 && !retired_) Start();
        else retired_ = true;
        return;
    }
    // While finishing, the step is not queued again, so none is left pending once the last chooser
    // has been answered.
    if (!finishing_) Start();  // pending again at once: this loop, or the next one the stream opens, finds it there
    if (modalSteps_ == 0) ++chooserSessions_;
    ++modalSteps_;
    // The colour is written to the three number fields and confirmed with OK: RGB(12, 200, 77)
    // enters 12, 200 and 77.
    if (finishing_) {
        retired_ = true;
        ::SetDlgItemInt(active, controls::kIdRed, GetRValue(finishColor_), FALSE);
        ::SetDlgItemInt(active, controls::kIdGreen, GetGValue(finishColor_), FALSE);
        ::SetDlgItemInt(active, controls::kIdBlue, GetBValue(finishColor_), FALSE);
        ClickChooserButton(active, IDOK);
        return;
    }
    // From step 24 on, every ChooserStep tries to end the chooser, so reaching step 201 means that
    // many attempts in a row have failed. EndDialog then breaks the loop so that the run can
    // report the fault.
    if (modalSteps_ > kStuckSteps) {
        Fault("the colour chooser does not close on OK, Cancel or Esc");
        ::EndDialog(active, IDCANCEL);
        return;
    }
    ChooserStep(active);
}

void Monkey::ClickChooserButton(HWND chooser, int nId) {
    HWND button = ::GetDlgItem(chooser, nId);
    // Without the button there is nothing to click and the modal loop would go on waiting, so the
    // chooser is ended directly.
    if (button == nullptr) {
        Fault("the colour chooser has no button " + std::to_string(nId));
        ::EndDialog(chooser, IDCANCEL);
        return;
    }
    RECT rc;
    ::GetClientRect(button, &rc);
    // The rectangle is in the button's own client coordinates and starts at 0,0, so halving right
    // and bottom gives its centre; a width of 75 gives x 37.
    t_.Click(button, rc.right / 2, rc.bottom / 2);
}

void Monkey::ChooserStep(HWND chooser) {
    // Each step has a 12% chance of ending the session, so most sessions are short; at the step
    // limit the end is forced.
    if (modalSteps_ >= kChooserStepLimit || Chance(0.12)) {
        switch (Uniform(0, 3)) {
            case 0:
                Note("chooser: OK");
                ClickChooserButton(chooser, IDOK);
                break;
            case 1:
                Note("chooser: Cancel");
                ClickChooserButton(chooser, IDCANCEL);
                break;
            case 2:
                Note("chooser: esc");
                t_.Key(VK_ESCAPE);
                break;
            default:
                // Enter from an edit field or a grid goes to OK; from a button it presses that button.
                Note("chooser: enter");
                t_.Key(VK_RETURN);
                break;
        }
        return;
    }
    RECT rc;
    ::GetWindowRect(chooser, &rc);
    // Takes in the whole chooser window, caption and borders too, unlike PointInDialog: closing
    // the chooser is an ordinary end to a session.
    const POINT p{Uniform(rc.left, rc.right - 1), Uniform(rc.top, rc.bottom - 1)};
    // Of seven equal draws, 0 and 1 click and 5 and 6 type, so those two come up twice as often as
    // a drag, a double click or a key.
    switch (Uniform(0, 6)) {
        case 0:
        case 1:
            Note("chooser: click " + std::to_string(p.x) + "," + std::to_string(p.y));
            t_.Click(p.x, p.y);
            break;
        case 2: {
            Note("chooser: drag");
            t_.Press(p.x, p.y);
            // The drag ends up to 60 pixels away on each axis, which can lie outside the chooser.
            const POINT q{p.x + Uniform(-60, 60), p.y + Uniform(-60, 60)};
            t_.MoveTo(q.x, q.y);
            t_.Release(q.x, q.y);
            break;
        }
        case 3:
            Note("chooser: double click");
            t_.DoubleClick(p.x, p.y);
            break;
        case 4: {
            static const int kKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_HOME, VK_END, VK_BACK};
            const int vk = kKeys[Uniform(0, int(std::size(kKeys)) - 1)];
            Note("chooser: key " + std::to_string(vk));
            const bool shift = Chance(0.2);
            if (shift) t_.KeyDown(VK_SHIFT);
            t_.Key(vk);
            if (shift) t_.KeyUp(VK_SHIFT);
            break;
        }
        default:
            Note("chooser: type");
            t_.Type(RandomText());
            break;
    }
}

}  // namespace reliability
