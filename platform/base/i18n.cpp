#include "platform/base/i18n.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <string>

#ifndef ORVEL_LOCALE_DIR
#define ORVEL_LOCALE_DIR "/usr/share/locale"
#endif

namespace orvel::i18n {
namespace {

std::string g_programDomain;
bool g_started = false;
Translator g_translator = nullptr;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, std::size_t(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// The build tree keeps the compiled catalogs in "locale" beside the executables; an installed program finds them
// in share/locale under its prefix, wherever the prefix is.
std::string CatalogFolder() {
    const std::string exe = ExecutableFolder();
    if (!exe.empty()) {
        for (const std::string& candidate : {exe + "/locale", exe + "/../share/locale"})
            if (IsFolder(candidate)) return candidate;
    }
    return ORVEL_LOCALE_DIR;
}

void Bind(const char* domain, const std::string& folder) {
    ::bindtextdomain(domain, folder.c_str());
    ::bind_textdomain_codeset(domain, "UTF-8");
}

}  // namespace

void Start(const char* programDomain, const char* catalogFolder) {
    // Only the messages follow the user's locale. The catalogs are bound to UTF-8 whatever the character type
    // is, and the rest stays as the program has always run: numbers in the C format that the number fields and
    // the exported code rely on, and the C character type, under which SDL writes a window's WM_NAME as plain
    // STRING (in a UTF-8 locale it writes an encoding that tools reading WM_NAME cannot match) and libX11 and the
    // input methods behave as the host was tested with.
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = catalogFolder ? catalogFolder : CatalogFolder();
    Bind(kLibraryDomain, folder);
    if (programDomain && *programDomain) {
        g_programDomain = programDomain;
        Bind(programDomain, folder);
        ::textdomain(programDomain);
    }
    g_started = true;
    if (const char* pseudo = std::getenv("ORVEL_PSEUDO_TRANSLATION"); pseudo && std::string(pseudo) == "1")
        SetTranslator(PseudoTranslation);
}

void Stop() {
    g_started = false;
    g_programDomain.clear();
    std::setlocale(LC_ALL, "C");
}

const char* ProgramDomain() { return g_programDomain.empty() ? nullptr : g_programDomain.c_str(); }

const char* Translate(const char* domain, const char* context, const char* msgid) {
    if (!msgid || !*msgid) return msgid;
    if (g_translator) return g_translator(domain, context, msgid);
    if (!g_started || !domain) return msgid;
    if (!context || !*context) return ::dgettext(domain, msgid);
    // gettext keeps a context as "context\4msgid"; an untranslated text comes back as that key.
    std::string key = std::string(context) + '\4' + msgid;
    const char* found = ::dgettext(domain, key.c_str());
    return found == key.c_str() ? msgid : found;
}

void SetTranslator(Translator translator) { g_translator = translator; }

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(std::size_t(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(std::size_t(length));
    }
    va_end(again);
    return out;
}

}  // namespace orvel::i18n
