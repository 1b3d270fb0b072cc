#include "platform/host/exit_watchdog.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace host {
namespace {

using Handler = void (*)(int);
Handler g_sdlHandler = nullptr;  // SDL's, which asks its event loop to quit
volatile sig_atomic_t g_signalled = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool g_taken[3] = {};  // a signal the program was started to ignore (nohup, a background job) stays ignored

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void Say(const char* text) {
    const char* name = program_invocation_short_name;
    [[maybe_unused]] ssize_t w = write(STDERR_FILENO, name, std::strlen(name));
    w = write(STDERR_FILENO, text, std::strlen(text));
}

void GraceOver(int) {
    Say(": the display did not answer; ended without closing the windows\n");
    _exit(1);
}

void Ending(int signal);

void InstallAll() {
    for (int i = 0; i < 3; ++i)
        if (g_taken[i]) Install(kSignals[i], Ending);
}

void Ending(int signal) {
    const int saved = errno;
    if (g_signalled) _exit(128 + signal);  // asked twice: at once, as the default action would
    g_signalled = 1;
    Install(SIGALRM, GraceOver);
    alarm(kExitGraceSeconds);
    // SDL's handler marks a quit for its event loop (a hang-up as a termination), and puts itself back in place
    // of this one, which is put back in turn.
    if (g_sdlHandler) g_sdlHandler(signal == SIGHUP ? SIGTERM : signal);
    InstallAll();
    errno = saved;
}

}  // namespace

void WatchExitSignals() {
    struct sigaction current {};
    if (sigaction(SIGTERM, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
        g_sdlHandler = current.sa_handler;
    // Without SDL's handler (SDL_HINT_NO_SIGNAL_HANDLERS) the signals keep their default action.
    if (!g_sdlHandler) return;
    for (int i = 0; i < 3; ++i) {
        struct sigaction before {};
        g_taken[i] = sigaction(kSignals[i], nullptr, &before) == 0 && before.sa_handler != SIG_IGN;
    }
    InstallAll();
}

}  // namespace host
