// The hand-over runs on a connection of its own, so that SDL's event loop, which is no longer pumped, has no part
// in it: a window of ours takes CLIPBOARD over with the same text, asks the manager to save it, and answers the
// manager's requests for it until the manager says it is done, or the time is up.
#include "platform/host/x11_selection.h"
#include "platform/host/x11_library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <vector>

namespace host::x11 {
namespace {

// Xlib is SDL's own, already loaded; the host does not link it.
struct Xlib {
    // The pointers start out null and may be called after Load has returned true; both public
    // functions below test it before their first call.
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    Window (*createSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long) = nullptr;
    int (*destroyWindow)(Display*, Window) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    Window (*getSelectionOwner)(Display*, Atom) = nullptr;
    int (*setSelectionOwner)(Display*, Atom, Window, Time) = nullptr;
    int (*convertSelection)(Display*, Atom, Atom, Atom, Window, Time) = nullptr;
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*pending)(Display*) = nullptr;
    int (*nextEvent)(Display*, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*connectionNumber)(Display*) = nullptr;
    // Both size calls count in units of four bytes, not in bytes; the extended one gives 0 where
    // the server lacks big requests.
    long (*maxRequestSize)(Display*) = nullptr;
    long (*extendedMaxRequestSize)(Display*) = nullptr;

    bool Load() {
        if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return false;
        void* lib = x11::LoadedXlib();
        if (!lib) return false;
        bool all = true;
        // Take stands before `&& all`, so a missing name does not stop the later lookups, and one
        // failure keeps `all` false to the end.
        auto take = [&](auto& fn, const char* name) { all = x11::Take(lib, fn, name) && all; };
        take(openDisplay, "XOpenDisplay");
        take(closeDisplay, "XCloseDisplay");
        take(createSimpleWindow, "XCreateSimpleWindow");
        take(destroyWindow, "XDestroyWindow");
        take(internAtom, "XInternAtom");
        take(getSelectionOwner, "XGetSelectionOwner");
        take(setSelectionOwner, "XSetSelectionOwner");
        take(convertSelection, "XConvertSelection");
        take(changeProperty, "XChangeProperty");
        take(getWindowProperty, "XGetWindowProperty");
        take(free, "XFree");
        take(sendEvent, "XSendEvent");
        take(pending, "XPending");
        take(nextEvent, "XNextEvent");
        take(flush, "XFlush");
        take(connectionNumber, "XConnectionNumber");
        take(maxRequestSize, "XMaxRequestSize");
        take(extendedMaxRequestSize, "XExtendedMaxRequestSize");
        return all;
    }
};

// Filled by position in HandClipboardToManager. The members share one type, so a changed order
// here would compile and quietly swap atoms: keep both lists in step.
struct Atoms {
    Atom clipboard, manager, saveTargets, targets, multiple, utf8, string, text, plainUtf8, atomPair, atom;
};

// Writes what `target` asks for onto the requestor's `property`; false when the target is not one we serve.
bool Answer(const Xlib& x, Display* d, const Atoms& a, const std::string& utf8, Window requestor, Atom target,
            Atom property) {
    if (target == a.targets) {
        const Atom offered[] = {a.targets, a.multiple, a.utf8, a.plainUtf8, a.string, a.text};
        // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so an
        // array of Atom can be passed as it is. The count is in items, not bytes.
        x.changeProperty(d, requestor, property, a.atom, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(offered), int(std::size(offered)));
        return true;
    }
    if (target == a.utf8 || target == a.plainUtf8 || target == a.string || target == a.text) {
        // TEXT leaves the encoding to the owner, so its data is typed UTF8_STRING; the other
        // targets are typed with their own name. At format 8 the length is the byte count, with no
        // terminating zero.
        x.changeProperty(d, requestor, property, target == a.text ? a.utf8 : target, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
        return true;
    }
    return false;
}

// MULTIPLE: the requestor's property holds pairs of target and property; each is answered, and a pair that
// could not be is given the property None.
bool AnswerMultiple(const Xlib& x, Display* d, const Atoms& a, const std::string& utf8, Window requestor,
                    Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in four-byte units: 1 << 16 is 65536 atoms, or 32768 pairs.
    if (x.getWindowProperty(d, requestor, property, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count,
                            &after, &data) != Success ||
        !data || format != 32) {
        // A property of another format still comes with memory of Xlib's, which has to be released
        // before refusing.
        if (data) x.free(data);
        return false;
    }
    // Copied so that Xlib's memory can go back at once and the pairs can be edited.
    std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    x.free(data);
    // For {UTF8_STRING, P, MULTIPLE, Q} the text goes to P, and Q becomes None because Answer does
    // not serve a nested MULTIPLE. An odd atom at the end is left as it came.
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2)
        if (!Answer(x, d, a, utf8, requestor, pairs[k], pairs[k + 1])) pairs[k + 1] = None;
    // The edited list goes back to the requestor, which learns from it which pairs failed. The
    // request as a whole counts as served even then.
    x.changeProperty(d, requestor, property, a.atomPair, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
    return true;
}

// Answers one request: the data goes onto the requestor's property first, then the SelectionNotify
// that tells it to look. A refusal is sent too, with property None, so that the requestor is not
// left waiting.
void Serve(const Xlib& x, Display* d, const Atoms& a, const std::string& utf8, const XSelectionRequestEvent& r) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = d;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    // An old requestor may give no property: the target's name stands for it.
    const Atom property = r.property != None ? r.property : r.target;
    bool served = false;
    if (r.selection == a.clipboard)
        served = r.target == a.multiple ? AnswerMultiple(x, d, a, utf8, r.requestor, property)
                                        : Answer(x, d, a, utf8, r.requestor, r.target, property);
    reply.xselection.property = served ? property : None;
    // With an event mask of 0 the server delivers the event to the client that created the
    // requestor's window.
    x.sendEvent(d, r.requestor, False, 0, &reply);
}

}  // namespace

unsigned long ClipboardOwnerAfterCopy(SDL_Window* window) {
    Xlib x;
    SDL_SysWMinfo info;
    // SDL reads the version to know which layout of the structure the caller has, so it must be
    // set before SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (!window || !x.Load() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* d = info.info.x11.display;
    return x.getSelectionOwner(d, x.internAtom(d, "CLIPBOARD", False));
}

// `owner` is what ClipboardOwnerAfterCopy returned earlier; comparing it with the present owner
// keeps a newer copy by another program from being overwritten with our text.
void HandClipboardToManager(const std::string& utf8, unsigned long owner, int timeoutMs) {
    Xlib x;
    if (owner == 0 || utf8.empty() || !x.Load()) return;
    Display* d = x.openDisplay(nullptr);
    if (!d) return;
    const Atoms a{x.internAtom(d, "CLIPBOARD", False),   x.internAtom(d, "CLIPBOARD_MANAGER", False),
                  x.internAtom(d, "SAVE_TARGETS", False), x.internAtom(d, "TARGETS", False),
                  x.internAtom(d, "MULTIPLE", False),     x.internAtom(d, "UTF8_STRING", False),
                  x.internAtom(d, "STRING", False),       x.internAtom(d, "TEXT", False),
                  x.internAtom(d, "text/plain;charset=utf-8", False), x.internAtom(d, "ATOM_PAIR", False),
                  x.internAtom(d, "ATOM", False)};
    // Only what is still ours, only to a manager that runs, and only what fits one request (a larger text would
    // need the incremental protocol).
    const long largest = (x.extendedMaxRequestSize(d) ? x.extendedMaxRequestSize(d) : x.maxRequestSize(d)) * 4 - 1024;
    // With a limit of 65535 units, `largest` is 65535 * 4 - 1024 = 261116 bytes, the 1024 leaving
    // room for the request's own fields. Nothing has been changed on the server's selections yet,
    // so leaving here keeps the present owner.
    if (x.getSelectionOwner(d, a.clipboard) != owner || x.getSelectionOwner(d, a.manager) == None ||
        long(utf8.size()) > largest) {
        x.closeDisplay(d);
        return;
    }
    // RootWindow and DefaultScreen are macros that read the Display structure, so they need no
    // entry in Xlib.
    const Window root = RootWindow(d, DefaultScreen(d));
    // Never mapped, so nothing appears on screen: it serves as the selection's owner and as the
    // requestor towards the manager.
    const Window window = x.createSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    x.setSelectionOwner(d, a.clipboard, window, CurrentTime);
    // XSetSelectionOwner does not report whether it took effect, so the owner is read back.
    if (x.getSelectionOwner(d, a.clipboard) == window) {
        const Atom saved[] = {a.utf8, a.plainUtf8, a.string};
        const Atom request = x.internAtom(d, "ORVEL_SAVE_TARGETS", False);
        // The list of targets worth saving has to be on the property before the conversion request
        // names that property to the manager.
        x.changeProperty(d, window, request, a.atom, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(saved), int(std::size(saved)));
        x.convertSelection(d, a.manager, a.saveTargets, request, window, CurrentTime);
        x.flush(d);
        const Uint64 deadline = SDL_GetTicks64() + Uint64(timeoutMs);
        bool done = false;
        while (!done) {
            // Xlib may already hold events it has read from the socket, which poll would not
            // report, so its queue is emptied before waiting. XNextEvent would block on an empty
            // queue, hence the test.
            while (!done && x.pending(d)) {
                XEvent e;
                x.nextEvent(d, &e);
                // A notify from the manager ends the loop whether it saved the text or refused.
                // Losing CLIPBOARD ends it too, as the text is then no longer ours to serve.
                if (e.type == SelectionRequest) Serve(x, d, a, utf8, e.xselectionrequest);
                else if (e.type == SelectionNotify && e.xselection.selection == a.manager) done = true;
                else if (e.type == SelectionClear && e.xselectionclear.selection == a.clipboard) done = true;
            }
            // Sends the buffered replies before the wait; otherwise the manager could be waiting
            // for them while we wait for it.
            x.flush(d);
            const Uint64 now = SDL_GetTicks64();
            if (done || now >= deadline) break;
            pollfd fd{x.connectionNumber(d), POLLIN, 0};
            // `now` is below `deadline` here, so the subtraction cannot wrap: a deadline of 5000
            // at 4200 waits at most 800 ms. The result is not needed, since data, a timeout or a
            // signal all lead back to the queue and the clock.
            poll(&fd, 1, int(deadline - now));
        }
    }
    // If the window still owns CLIPBOARD, as after a timeout, destroying it leaves the selection
    // without an owner.
    x.destroyWindow(d, window);
    x.closeDisplay(d);
}

}  // namespace host::x11
