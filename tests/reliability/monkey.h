// A seeded random stream of input over the running main dialog: what a person with no plan might do to it,
// replayable from its seed. The stream drives the dialog through the headless desktop's input helpers and
// answers the colour chooser from the step that runs when its modal loop goes idle.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "dialog_session.h"

namespace reliability {

class Monkey {
public:
    Monkey(DialogSession& test, std::uint64_t seed);

    // Queues the modal-idle step that stays pending for the whole run; Finish takes it back.
    void Start();
    // One top-level event (which may open the colour chooser and play a whole session inside it).
    void Step(long index);
    // Closes every popup the stream left open: a dropped list, a held mouse button or key.
    void Settle();
    // The next colour chooser that opens is answered with this colour and OK, and the pending step retires.
    void Finish(COLORREF crAnswer);
    bool Finished() const { return retired_; }

    // The last events, oldest first, for a failure message.
    std::string RecentEvents() const;
    // Set when the stream found the program in a state it must never reach (reported by the test).
    const std::vector<std::string>& Faults() const { return faults_; }
    int ChooserSessions() const { return chooserSessions_; }
    // What the stream reached: events taken with each page in front, and inside a dropped list.
    std::string Reach() const;

private:
    int Uniform(int lo, int hi);  // inclusive
    bool Chance(double p);
    void Note(std::string what);
    void Fault(std::string what);

    std::vector<HWND> VisibleControls();
    HWND DroppedCombo();
    POINT PointIn(HWND hwnd);    // a screen point inside the window, edges included
    POINT PointNear(HWND hwnd);  // inside or a little outside
    POINT PointInDialog();
    host::MouseButton AnyButton();
    std::string RandomText();

    void ClickTab();
    void ClickControl(host::MouseButton button);
    void DoubleClickControl();
    void Drag(HWND within, bool toAnywhere);
    void Hover();
    void WheelOver();
    void PressKeys();
    void EnterOnButton();
    void DroppedListStep(HWND combo);
    void TypeText();

    // Runs inside the chooser's modal loop each time it waits with nothing to do.
    void ModalIdle();
    void ChooserStep(HWND chooser);
    void ClickChooserButton(HWND chooser, int nId);

    DialogSession& t_;
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    long index_ = -1;
    std::deque<std::string> recent_;
    std::vector<std::string> faults_;
    bool retired_ = false;
    bool finishing_ = false;
    COLORREF finishColor_ = 0;
    int modalSteps_ = 0;  // steps taken in the chooser now open
    int foreignWaits_ = 0;
    int chooserSessions_ = 0;
    long pageEvents_[CPageTabCtrl::PAGE_COUNT] = {};
    long droppedListEvents_ = 0;
};

}  // namespace reliability
