// Texts in the user's language, through gettext.
//
// Two text domains: the library's own ("orvelbutton": the colour chooser, the library's messages) and the
// program's (its dialogs, which the resource compiler extracts, and its own code strings). A program built on
// the library gets the library's translations whether or not it has catalogs of its own.
//
// Start() follows the user's locale for messages (LC_MESSAGES, LANGUAGE); numbers and the character type stay
// as the program has always run them. Until Start() runs, and in the C locale, every text is its English source.
#pragma once

#include <string>

namespace orvel::i18n {

inline constexpr const char* kLibraryDomain = "orvelbutton";

// Sets the messages' locale from the environment and binds both domains to the folder that holds their catalogs: the
// build tree's "locale" folder beside the executable, else the installed "../share/locale", else the folder
// configured at build time; or `catalogFolder` where it is given. `programDomain` may be null (a program without
// catalogs).
void Start(const char* programDomain, const char* catalogFolder = nullptr);

// Back to the C locale and the English sources (tests).
void Stop();

// The program's domain as Start() was given it, or nullptr.
const char* ProgramDomain();

// The translation of `msgid` in `domain`, in `context` when it is not null (the same English word can then be
// translated differently in two places). Returns `msgid` itself where there is no translation.
const char* Translate(const char* domain, const char* context, const char* msgid);

// A text of the library's, or of the program's.
inline const char* LibraryText(const char* msgid) { return Translate(kLibraryDomain, nullptr, msgid); }
inline const char* LibraryText(const char* context, const char* msgid) {
    return Translate(kLibraryDomain, context, msgid);
}
inline const char* ProgramText(const char* msgid) { return Translate(ProgramDomain(), nullptr, msgid); }
inline const char* ProgramText(const char* context, const char* msgid) {
    return Translate(ProgramDomain(), context, msgid);
}

// printf into a string, for translated formats (which may number their arguments: "%2$s ... %1$s").
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Marks a text for the catalogs without translating it, where something else translates it later (a dialog
// template made in code, which the dialog manager translates in the template's domain and context).
constexpr const char* TextToTranslate(const char* context, const char* msgid) {
    (void)context;
    return msgid;
}

// Tests replace the catalogs with a function of their own (nullptr restores gettext). The function's result
// must stay valid for the rest of the program.
using Translator = const char* (*)(const char* domain, const char* context, const char* msgid);
void SetTranslator(Translator translator);

// Every text about 35 % longer than its English, its letters accented: what the longer languages need of a
// layout. Start() uses it in place of the catalogs when ORVEL_PSEUDO_TRANSLATION=1 is set, to look at a layout.
const char* PseudoTranslation(const char* domain, const char* context, const char* msgid);

}  // namespace orvel::i18n
