// A clipboard manager reduced to what the end-to-end run needs: it owns CLIPBOARD_MANAGER, and when a program
// asks it to save the clipboard (SAVE_TARGETS) it reads the text, takes CLIPBOARD over and serves that text from
// then on. Each text it saves is printed on a line of its own. Runs until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace {

Display* d = nullptr;
Window self = 0;
Atom clipboard, manager, saveTargets, targets, utf8, stash;
std::string saved;

void Reply(const XSelectionRequestEvent& r, Atom property) {
    XEvent e{};
    e.xselection.type = SelectionNotify;
    e.xselection.requestor = r.requestor;
    e.xselection.selection = r.selection;
    e.xselection.target = r.target;
    e.xselection.property = property;
    e.xselection.time = r.time;
    XSendEvent(d, r.requestor, False, 0, &e);
}

// The clipboard's text from its owner, waiting for the answer (and serving nothing meanwhile).
bool Fetch(std::string& out) {
    XConvertSelection(d, clipboard, utf8, stash, self, CurrentTime);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != SelectionNotify || e.xselection.selection != clipboard) continue;
        if (e.xselection.property == None) return false;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, self, stash, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count, &after, &data);
        out.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return true;
    }
}

void Serve(const XSelectionRequestEvent& r) {
    const Atom property = r.property != None ? r.property : r.target;
    if (r.selection == manager && r.target == saveTargets) {
        std::string text;
        if (Fetch(text)) {
            saved = text;
            XSetSelectionOwner(d, clipboard, self, CurrentTime);
            std::printf("saved %s\n", saved.c_str());
            std::fflush(stdout);
        }
        Reply(r, property);
    } else if (r.selection == clipboard && r.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(d, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        Reply(r, property);
    } else if (r.selection == clipboard && (r.target == utf8 || r.target == XA_STRING)) {
        XChangeProperty(d, r.requestor, property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(saved.data()), int(saved.size()));
        Reply(r, property);
    } else {
        Reply(r, None);
    }
}

}  // namespace

int main() {
    d = XOpenDisplay(nullptr);
    if (!d) return 1;
    self = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    clipboard = XInternAtom(d, "CLIPBOARD", False);
    manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    saveTargets = XInternAtom(d, "SAVE_TARGETS", False);
    targets = XInternAtom(d, "TARGETS", False);
    utf8 = XInternAtom(d, "UTF8_STRING", False);
    stash = XInternAtom(d, "STANDIN_SAVED", False);
    XSetSelectionOwner(d, manager, self, CurrentTime);
    if (XGetSelectionOwner(d, manager) != self) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) Serve(e.xselectionrequest);
    }
}
