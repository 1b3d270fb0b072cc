/*
 * Fetches the clipboard's text from whichever X client owns it, over a private connection that
 * lives for one call. Connection opens the display and closes it when destroyed; Transfer, built
 * on top of it, makes a window to receive the answer, asks for a conversion to UTF8_STRING and
 * pumps events until the answer or the deadline comes. The answer is either one property or, when
 * its type is INCR, a run of pieces joined here. The byte bound and the deadline cover the
 * transfer as a whole, and going past either leaves the text empty.
 */
#include "platform/host/x11_clipboard.h"
#include "platform/host/x11_library.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <climits>

namespace host::x11 {
namespace {

// Xlib is SDL's, already loaded; the host does not link it, and takes the calls it needs by name.
struct Xlib {
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*CreateSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long) = nullptr;
    int (*DestroyWindow)(Display*, Window) = nullptr;
    int (*SelectInput)(Display*, Window, long) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*ConvertSelection)(Display*, Atom, Atom, Atom, Window, Time) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*DeleteProperty)(Display*, Window, Atom) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*Pending)(Display*) = nullptr;
    int (*NextEvent)(Display*, XEvent*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    // Xlib.h has function-like macros called ConnectionNumber and DefaultRootWindow, which would
    // rewrite a member call spelled that way, so these two begin in lower case.
    int (*connectionNumber)(Display*) = nullptr;
    Window (*defaultRootWindow)(Display*) = nullptr;
    Window (*GetSelectionOwner)(Display*, Atom) = nullptr;
    int (*Bell)(Display*, int) = nullptr;

    bool Load() {
        void* lib = x11::LoadedXlib();
        if (!lib) return false;
        bool all = true;
        auto get = [&](auto& fn, const char* name) { all = x11::Take(lib, fn, name) && all; };
        get(OpenDisplay, "XOpenDisplay");
        get(CloseDisplay, "XCloseDisplay");
        get(CreateSimpleWindow, "XCreateSimpleWindow");
        get(DestroyWindow, "XDestroyWindow");
        get(SelectInput, "XSelectInput");
        get(InternAtom, "XInternAtom");
        get(ConvertSelection, "XConvertSelection");
        get(GetWindowProperty, "XGetWindowProperty");
        get(DeleteProperty, "XDeleteProperty");
        get(Free, "XFree");
        get(Pending, "XPending");
        get(NextEvent, "XNextEvent");
        get(Flush, "XFlush");
        get(connectionNumber, "XConnectionNumber");
        get(defaultRootWindow, "XDefaultRootWindow");
        get(GetSelectionOwner, "XGetSelectionOwner");
        get(Bell, "XBell");
        return all;
    }
};

using Clock = std::chrono::steady_clock;


class Transfer {
public:
    Transfer(const Xlib& x, Display* display, std::size_t most, Clock::time_point deadline)
        : x_(x), display_(display), most_(most), deadline_(deadline) {
        window_ = x_.CreateSimpleWindow(display_, x_.defaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        // The pieces of an incremental transfer are announced by PropertyNotify, which the server
        // sends only to clients that selected it, so this has to come before the request in Run.
        // SelectionNotify needs no mask.
        x_.SelectInput(display_, window_, PropertyChangeMask);
        clipboard_ = x_.InternAtom(display_, "CLIPBOARD", False);
        utf8_ = x_.InternAtom(display_, "UTF8_STRING", False);
        incr_ = x_.InternAtom(display_, "INCR", False);
        property_ = x_.InternAtom(display_, "ORVEL_CLIPBOARD", False);
    }
    ~Transfer() { x_.DestroyWindow(display_, window_); }

    ClipboardText Run() {
        ClipboardText out;
        x_.ConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
        XEvent e;
        if (!WaitFor(e, [&](const XEvent& ev) {
                return ev.type == SelectionNotify && ev.xselection.requestor == window_;
            }))
            return out;
        out.answered = true;
        if (e.xselection.property == None) return out;  // no owner, or no text
        Atom type = None;
        std::string piece;
        if (!Read(type, piece, out)) return out;
        // With the type INCR the property holds no text, only notice that pieces follow. Its own
        // PropertyNewValue came before SelectionNotify and was dropped by the first wait, so the
        // loop below does not take it for a piece. A type that is neither INCR nor text leaves the
        // result answered but empty.
        if (type != incr_) {
            if (type == utf8_ || type == XA_STRING) out.text = std::move(piece);
            return out;
        }
        // The incremental transfer: the owner puts each piece in the property once it is deleted (Read
        // deletes it) and ends with an empty piece.
        std::string whole;
        for (;;) {
            if (!WaitFor(e, [&](const XEvent& ev) {
                    return ev.type == PropertyNotify && ev.xproperty.window == window_ &&
                           ev.xproperty.atom == property_ && ev.xproperty.state == PropertyNewValue;
                })) {
                out.answered = false;  // the owner stopped half way: nothing half done
                return out;
            }
            if (!Read(type, piece, out)) return out;
            if (piece.empty()) break;
            whole += piece;
            // Read bounds one piece, this the sum: with a bound of 100, two pieces of 60 each pass
            // Read and stop here at 120.
            if (whole.size() > most_) {
                out.tooLarge = true;
                return out;
            }
        }
        out.text = std::move(whole);
        return out;
    }

private:
    // The property's whole value, deleted as it is read; false (with tooLarge set) past the bound.
    bool Read(Atom& type, std::string& bytes, ClipboardText& out) {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The request counts in 32-bit units and reaches just past the bound: for 10 bytes it asks
        // for 3 units, 12 bytes, so an 11-byte value is caught by its size and a 13-byte one by
        // after being 1.
        const long most32 = long(std::min<std::size_t>(most_ / 4 + 1, LONG_MAX / 8));
        if (x_.GetWindowProperty(display_, window_, property_, 0, most32, True, AnyPropertyType, &type, &format,
                                 &items, &after, &data) != Success) {
            out.answered = false;
            return false;
        }
        const std::size_t unit = format == 16 ? 2 : format == 32 ? sizeof(long) : 1;
        bytes.assign(reinterpret_cast<const char*>(data ? data : reinterpret_cast<unsigned char*>(&format)),
                     data ? items * unit : 0);
        if (data) x_.Free(data);
        // The server deletes the property on reading only when nothing is left over, so a value
        // cut short has to be deleted separately.
        if (after > 0 || bytes.size() > most_) {
            x_.DeleteProperty(display_, window_, property_);
            out.tooLarge = true;
            return false;
        }
        return true;
    }

    template <class Wanted>
    bool WaitFor(XEvent& e, Wanted wanted) {
        x_.Flush(display_);
        for (;;) {
            // Events Xlib has already taken off the socket would not wake poll, so its queue is
            // emptied first. Events that do not match are discarded.
            while (x_.Pending(display_)) {
                x_.NextEvent(display_, &e);
                if (wanted(e)) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            // The deadline is a fixed point in time, so the waits for many small pieces share one
            // allowance. Less than a whole millisecond left counts as none. The result of poll is
            // not needed, because the loop checks the queue and the clock again.
            if (left.count() <= 0) return false;
            pollfd p{x_.connectionNumber(display_), POLLIN, 0};
            poll(&p, 1, int(left.count()));
        }
    }

    const Xlib& x_;
    Display* display_;
    std::size_t most_;
    Clock::time_point deadline_;
    Window window_ = 0;
    Atom clipboard_ = None, utf8_ = None, incr_ = None, property_ = None;
};


// A connection of our own for one look at the clipboard, closed on every way out.
struct Connection {
    const Xlib* x = nullptr;
    Display* display = nullptr;
    Connection() {
        // Looked up once per process and shared by later connections; a failed load is remembered
        // too and not tried again.
        static Xlib lib;
        static const bool loaded = lib.Load();
        if (!loaded) return;
        x = &lib;
        display = lib.OpenDisplay(nullptr);
    }
    ~Connection() {
        if (display) x->CloseDisplay(display);
    }
    Window Owner() const { return x->GetSelectionOwner(display, x->InternAtom(display, "CLIPBOARD", False)); }
};

}  // namespace

ClipboardText ReadClipboardText(std::size_t mostBytes, int mostMilliseconds, unsigned long ownOwner) {
    Connection c;
    if (!c.display) return {};
    ClipboardText out;
    // 0 is also what Owner gives when nobody owns the clipboard, so without the first test an
    // unowned clipboard would pass for the program's own.
    if (ownOwner != 0 && c.Owner() == ownOwner) {
        out.ownOwner = true;
        return out;
    }
    {
        Transfer transfer(*c.x, c.display, mostBytes, Clock::now() + std::chrono::milliseconds(mostMilliseconds));
        out = transfer.Run();
    }
    if (out.tooLarge) {
        c.x->Bell(c.display, 0);
        c.x->Flush(c.display);
    }
    return out;
}

unsigned long ClipboardOwner() {
    Connection c;
    return c.display ? c.Owner() : 0;
}

}  // namespace host::x11
