// The demo's own texts in the user's language (the text domain orvelbuttondemo, where its dialogs' texts are too).
// Mark a text as Tr("..."), or Tr("context", "...") where one English word needs two translations.
#pragma once

#include "platform/framework/afxwin.h"

inline const char* Tr(const char* msgid) { return orvel::i18n::ProgramText(msgid); }
inline const char* Tr(const char* context, const char* msgid) { return orvel::i18n::ProgramText(context, msgid); }
