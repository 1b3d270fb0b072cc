// The pieces of the room-for-translations fit that its two halves share: the controls' geometry inside their
// dialog, what holds a control (a group box or the dialog itself), and moving a control with what it holds.
// Private to the window floor.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

namespace user::fit {

inline constexpr int kGap = 2;         // kept between a moved control and its neighbour or the dialog's edge
inline constexpr int kGroupInset = 6;  // a group box's frame and the margin inside it
inline constexpr int kMostDepth = 4;   // how many neighbours in a row may move along for one control

std::string ClassOf(HWND h);
bool IsGroupBox(HWND h);
RECT RectInParent(HWND h);
void Place(HWND h, const RECT& r);

// One dialog being fitted. `mayGrow` lets a control push past the dialog's right and bottom edges, which then
// grow at the end: the last resort. Even then the dialog grows no larger than the screen.
struct Fit {
    HWND dlg = nullptr;
    RECT client{};
    bool mayGrow = false;
    // The area its controls may take: the client area, or as much as the screen where the dialog may grow.
    RECT Room() const;
};

// What holds a control: the smallest group box around it, or the dialog; and the edges inside which it must stay.
struct Holder {
    HWND group = nullptr;  // nullptr: the dialog
    RECT inner{};
};
Holder HolderOf(const Fit& fit, HWND h);

// The controls lined up with `h` in what holds it, `h` among them: those whose left edge is (within kGap) where
// its left edge is (its right edge where not `byLeft`); with `sameWidth`, the group boxes whose both edges are.
std::vector<HWND> ColumnOf(const Fit& fit, HWND h, bool sameWidth, bool byLeft = true);

// Whether `inner` lies wholly inside `outer`.
bool Within(const RECT& inner, const RECT& outer);

// Moves `h` by (dx, dy); a group box takes the controls inside it along.
void MoveBy(const Fit& fit, HWND h, int dx, int dy);

// Makes room below `h` for it to grow `amount` pixels taller: the controls under it in what holds it move down,
// a group box holding it grows (making room below itself the same way), and, where `fit.mayGrow`, the dialog's
// bottom is no limit. Then grows `h`. Returns false where there is no such room; controls may have moved by
// then, so the caller takes the layout back.
bool GrowDown(const Fit& fit, HWND h, int amount, int depth = 0);

// The children of a dialog with their rectangles, to try a change and take it back when it is not sound.
class Layout {
public:
    explicit Layout(HWND dlg);
    void Restore() const;
    // No two controls overlap now that did not, none left a group box it was in or entered one, and none left the
    // dialog (`fit.mayGrow`: but past its right and bottom edges).
    bool Sound(const Fit& fit) const;
    // The right and bottom edges of the controls whose right or bottom edge is not where it was, each edge counted
    // only where it moved; {0, 0} when none moved.
    SIZE MovedExtent() const;

private:
    std::vector<std::pair<HWND, RECT>> saved_;
};

}  // namespace user::fit
