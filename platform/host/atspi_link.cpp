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

void Link::Run(std::string rootWindowAddress) {
    const dbus::Library* lib = dbus::Load();
    if (!lib) return SayOnce("libdbus-1.so.3 could not be loaded for the accessibility bus");
    {
        std::lock_guard lock(mutex_);
        lib_ = lib;
    }
    DBusConnection* session = OpenSessionBus(*lib);
    Status status;
    if (session) {
        WatchStatus(*lib, session);
        status = ReadStatus(*lib, session);
    } else {
        // Without a session bus the root window's word is all there is: a launcher runs for this display.
        status = Status{true, !rootWindowAddress.empty()};
    }

    int busFd = -1;         // our own copy of the accessibility bus's descriptor, only to wait on
    bool armed = false;     // the user-interface thread has read what came and waits for more
    bool wantWrite = false;
    bool failed = false;    // the last connection failed or was lost: wait for the switch to move first
    const auto forget = [&] {
        if (busFd >= 0) close(busFd);
        busFd = -1;
        armed = false;
    };
    const auto hand = [&](DBusConnection* c) {
        {
            std::lock_guard lock(mutex_);
            handed_.push_back(c);
        }
        wake_();
    };

    for (;;) {
        if (status.enabled && busFd < 0 && !failed) {
            std::string address = rootWindowAddress;
            if (address.empty() && session) address = LauncherAddress(*lib, session);
            std::string problem = "the accessibility bus has no address";
            DBusConnection* bus = address.empty() ? nullptr : ConnectTo(*lib, address, problem);
            int fd = -1;
            if (bus && lib->dbus_connection_get_unix_fd(bus, &fd)) busFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (busFd >= 0) {
                hand(bus);
            } else {
                if (bus) {
                    lib->dbus_connection_close(bus);
                    lib->dbus_connection_unref(bus);
                }
                failed = true;
                SayOnce("the accessibility bus could not be reached (" + problem + ")");
            }
        } else if (!status.enabled && busFd >= 0) {
            forget();
            hand(nullptr);
        }

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = pollfd{commands_[0], POLLIN, 0};
        int sessionFd = -1;
        if (session && lib->dbus_connection_get_unix_fd(session, &sessionFd))
            fds[count++] = pollfd{sessionFd, POLLIN, 0};
        const nfds_t busIndex = count;
        if (busFd >= 0 && armed) fds[count++] = pollfd{busFd, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }

        if (fds[0].revents & POLLIN) {
            char commands[64];
            const ssize_t got = read(commands_[0], commands, sizeof commands);
            bool quit = false;
            for (ssize_t i = 0; i < got; ++i) switch (commands[i]) {
                    case 'r':
                    case 'w':
                        armed = busFd >= 0;
                        wantWrite = commands[i] == 'w';
                        break;
                    case 'x':
                        forget();
                        failed = true;
                        break;
                    case 'q':
                        quit = true;
                        break;
                    default:
                        break;
                }
            if (quit) break;
        }
        if (sessionFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            lib->dbus_connection_read_write(session, 0);
            while (DBusMessage* message = lib->dbus_connection_pop_message(session)) {
                Status now;
                if (StatusSignal(*lib, session, message, now)) {
                    if (now.enabled != status.enabled || !now.launcher) failed = false;
                    status = now;
                }
                lib->dbus_message_unref(message);
            }
            if (!lib->dbus_connection_get_is_connected(session)) {
                // The session ends; the accessibility bus, if we are on it, stays for as long as it lasts.
                lib->dbus_connection_close(session);
                lib->dbus_connection_unref(session);
                session = nullptr;
            }
        }
        if (busIndex < count && fds[busIndex].revents) {
            armed = false;
            wake_();
        }
    }
    forget();
    if (session) {
        lib->dbus_connection_close(session);
        lib->dbus_connection_unref(session);
    }
}

}  // namespace host::atspi
