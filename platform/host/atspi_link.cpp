#include "platform/host/atspi_link.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/atspi_bridge.h"
#include "platform/host/atspi_discovery.h"

namespace host::atspi {

namespace {

// What goes wrong with the accessibility bus is said once in the program's life, in one line, and the program
// goes on without it.
void SayOnce(const std::string& what) {
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    const std::string line = std::string(program_invocation_short_name) + ": " + what + "; going on without it\n";
    std::fputs(line.c_str(), stderr);
}

// More than this waiting to be written means the bus no longer reads what we send.
constexpr long kMostUnwritten = 8L << 20;

}  // namespace

Link::Link(std::function<void()> wake, std::string name) : wake_(std::move(wake)), name_(std::move(name)) {}

Link::~Link() {
    if (thread_.joinable()) {
        Tell('q');
        thread_.join();
    }
    bridge_.reset();
    for (DBusConnection* c : handed_)
        if (c) {
            lib_->dbus_connection_close(c);
            lib_->dbus_connection_unref(c);
        }
    for (int fd : commands_)
        if (fd >= 0) close(fd);
}

void Link::Begin(const std::string& rootWindowAddress) {
    if (begun_) return;
    begun_ = true;
    // GTK's switch for a program that must not speak to assistive tools.
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::strcmp(off, "1") == 0) return;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool sessionBus = session && *session && std::strncmp(session, "disabled:", 9) != 0;
    if (rootWindowAddress.empty() && !sessionBus) return;  // no bus anywhere: nothing is loaded or started
    if (pipe2(commands_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    thread_ = std::thread([this, rootWindowAddress] { Run(rootWindowAddress); });
}

void Link::Tell(char command) {
    if (commands_[1] < 0) return;
    while (write(commands_[1], &command, 1) < 0 && errno == EINTR) {
    }
}

void Link::SetProvider(a11y::Provider* provider) {
    provider_ = provider;
    if (bridge_) bridge_->SetProvider(provider);
}

void Link::DropBridge(const char* why) {
    bridge_.reset();
    Tell('x');
    SayOnce(why);
}

void Link::OnWake() {
    // Inside an answer (a provider call that runs a loop of its own), the bridge stays as it is until the answer
    // is given; the outer wake goes on from there.
    if (bridge_ && bridge_->Answering()) return;
    std::deque<DBusConnection*> handed;
    {
        std::lock_guard lock(mutex_);
        handed.swap(handed_);
    }
    for (DBusConnection* c : handed) {
        bridge_.reset();
        if (!c) continue;
        bridge_ = std::make_unique<Bridge>(*lib_, c, name_);
        bridge_->SetProvider(provider_);
    }
    if (!bridge_) return;
    if (!bridge_->Pump() || dropAsked_) {
        dropAsked_ = false;
        return DropBridge(bridge_->WaitingToWrite() > kMostUnwritten ? "the accessibility bus stopped reading"
                                                                     : "the accessibility bus went away");
    }
    Tell(bridge_->WaitingToWrite() > 0 ? 'w' : 'r');
    // Last, with the thread waiting again: an action may run a modal dialog's loop, which must go on answering.
    a11y::Provider* provider = provider_;
    for (const auto& [id, index] : bridge_->TakeActions())
        if (provider) provider->DoAction(id, index);
    // A connection handed over while an answer held the bridge: take it now.
    bool waiting;
    {
        std::lock_guard lock(mutex_);
        waiting = !handed_.empty();
    }
    if (waiting) wake_();
}

void Link::Notify(const a11y::Event& event) {
    if (!bridge_) return;
    bridge_->Notify(event);
    const long waiting = bridge_->WaitingToWrite();
    if (waiting > kMostUnwritten) {
        if (!bridge_->Answering()) return DropBridge("the accessibility bus stopped reading");
        dropAsked_ = true;  // once the answer is given
        return;
    }
    // The socket did not take it all: the thread also waits until it can write, and wakes us to.
    if (waiting > 0) Tell('w');
}

// What the link's thread keeps between its waits. Only that thread touches it.
struct Link::Watch {
    const dbus::Library& lib;
    std::string rootWindowAddress;
    DBusConnection* session = nullptr;
    Status status;
    int busFd = -1;          // our own copy of the accessibility bus's descriptor, only to wait on
    bool armed = false;      // the user-interface thread has read what came and waits for more
    bool wantWrite = false;
    bool failed = false;     // the last connection failed or was lost: wait for the switch to move first

    void Forget() {
        if (busFd >= 0) close(busFd);
        busFd = -1;
        armed = false;
    }
};

// The descriptors one wait is on: the commands, the session bus where there is one, and the accessibility
// bus while the user-interface thread waits for more from it.
struct Link::Waited {
    pollfd fds[3];
    nfds_t count = 0;
    int sessionFd = -1;
    nfds_t busIndex = 0;
};

void Link::Run(std::string rootWindowAddress) {
    const dbus::Library* lib = dbus::Load();
    if (!lib) return SayOnce("libdbus-1.so.3 could not be loaded for the accessibility bus");
    {
        std::lock_guard lock(mutex_);
        lib_ = lib;
    }
    Watch w{*lib, std::move(rootWindowAddress)};
    StartWatching(w);
    for (;;) {
        FollowSwitch(w);
        Waited waited;
        if (!WaitForAnything(w, waited)) {
            if (errno == EINTR) continue;
            break;
        }
        if ((waited.fds[0].revents & POLLIN) && !ReadCommands(w)) break;
        if (waited.sessionFd >= 0 && (waited.fds[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadSession(w);
        if (waited.busIndex < waited.count && waited.fds[waited.busIndex].revents) {
            w.armed = false;
            wake_();
        }
    }
    w.Forget();
    if (w.session) {
        lib->dbus_connection_close(w.session);
        lib->dbus_connection_unref(w.session);
    }
}

void Link::StartWatching(Watch& w) {
    w.session = OpenSessionBus(w.lib);
    if (w.session) {
        WatchStatus(w.lib, w.session);
        w.status = ReadStatus(w.lib, w.session);
    } else {
        // Without a session bus the root window's word is all there is: a launcher runs for this display.
        w.status = Status{true, !w.rootWindowAddress.empty()};
    }
}

void Link::Hand(DBusConnection* connection) {
    {
        std::lock_guard lock(mutex_);
        handed_.push_back(connection);
    }
    wake_();
}

// Connects where accessibility is on and we are not on its bus (unless the last try failed), and hands the
// user-interface thread a nullptr where it was switched off while we were.
void Link::FollowSwitch(Watch& w) {
    if (w.status.enabled && w.busFd < 0 && !w.failed) {
        std::string address = w.rootWindowAddress;
        if (address.empty() && w.session) address = LauncherAddress(w.lib, w.session);
        std::string problem = "the accessibility bus has no address";
        DBusConnection* bus = address.empty() ? nullptr : ConnectTo(w.lib, address, problem);
        int fd = -1;
        if (bus && w.lib.dbus_connection_get_unix_fd(bus, &fd)) w.busFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (w.busFd >= 0) {
            Hand(bus);
        } else {
            if (bus) {
                w.lib.dbus_connection_close(bus);
                w.lib.dbus_connection_unref(bus);
            }
            w.failed = true;
            SayOnce("the accessibility bus could not be reached (" + problem + ")");
        }
    } else if (!w.status.enabled && w.busFd >= 0) {
        w.Forget();
        Hand(nullptr);
    }
}

// False where the wait failed (errno says why).
bool Link::WaitForAnything(Watch& w, Waited& waited) {
    waited.fds[waited.count++] = pollfd{commands_[0], POLLIN, 0};
    if (w.session && w.lib.dbus_connection_get_unix_fd(w.session, &waited.sessionFd))
        waited.fds[waited.count++] = pollfd{waited.sessionFd, POLLIN, 0};
    waited.busIndex = waited.count;
    if (w.busFd >= 0 && w.armed)
        waited.fds[waited.count++] = pollfd{w.busFd, short(POLLIN | (w.wantWrite ? POLLOUT : 0)), 0};
    return poll(waited.fds, waited.count, -1) >= 0;
}

// The user-interface thread's commands (see commands_). False once told to end.
bool Link::ReadCommands(Watch& w) {
    char commands[64];
    const ssize_t got = read(commands_[0], commands, sizeof commands);
    bool quit = false;
    for (ssize_t i = 0; i < got; ++i) switch (commands[i]) {
            case 'r':
            case 'w':
                w.armed = w.busFd >= 0;
                w.wantWrite = commands[i] == 'w';
                break;
            case 'x':
                w.Forget();
                w.failed = true;
                break;
            case 'q':
                quit = true;
                break;
            default:
                break;
        }
    return !quit;
}

// The switch or the launcher moving, and the session bus going away.
void Link::ReadSession(Watch& w) {
    w.lib.dbus_connection_read_write(w.session, 0);
    while (DBusMessage* message = w.lib.dbus_connection_pop_message(w.session)) {
        Status now;
        if (StatusSignal(w.lib, w.session, message, now)) {
            if (now.enabled != w.status.enabled || !now.launcher) w.failed = false;
            w.status = now;
        }
        w.lib.dbus_message_unref(message);
    }
    if (!w.lib.dbus_connection_get_is_connected(w.session)) {
        // The session ends; the accessibility bus, if we are on it, stays for as long as it lasts.
        w.lib.dbus_connection_close(w.session);
        w.lib.dbus_connection_unref(w.session);
        w.session = nullptr;
    }
}

}  // namespace host::atspi
