// Reading and writing D-Bus message bodies through the loaded library, one value at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/dbus_library.h"

namespace host::dbus {

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, and NULs dropped: what the
// bus takes as a string.
std::string ValidUtf8(const std::string& s);

// Appends to a message's body. Containers nest: Open* starts one, Close ends the innermost.
class Writer {
public:
    Writer(const Library& lib, DBusMessage* message);

    Writer& Str(const std::string& s);
    Writer& Path(const std::string& p);
    Writer& Sig(const std::string& s);
    Writer& I32(std::int32_t v);
    Writer& U32(std::uint32_t v);
    Writer& I16(std::int16_t v);
    Writer& Bool(bool v);
    Writer& Double(double v);
    // An object reference as the accessibility bus names one: (bus name, object path).
    Writer& Ref(const std::string& bus, const std::string& path);

    Writer& OpenArray(const char* elementSignature);
    Writer& OpenStruct();
    Writer& OpenDictEntry();
    Writer& OpenVariant(const char* signature);
    Writer& Close();

private:
    DBusMessageIter& Top() { return stack_.back(); }
    const Library& lib_;
    std::vector<DBusMessageIter> stack_;
};

// Reads a message's arguments in order; a value of another type than asked reads as empty and sets failed().
class Reader {
public:
    Reader(const Library& lib, DBusMessage* message);
    Reader(const Library& lib, DBusMessageIter iter) : lib_(lib), iter_(iter) {}

    int Type() { return valid_ ? lib_.dbus_message_iter_get_arg_type(&iter_) : DBUS_TYPE_INVALID; }
    std::string Str();
    std::int32_t I32();
    std::uint32_t U32();
    bool Bool();
    double Double();
    Reader Recurse();  // into the container here (array, struct, variant, dict entry); then moves past it
    bool AtEnd() { return Type() == DBUS_TYPE_INVALID; }
    bool failed() const { return failed_; }

private:
    template <typename T>
    T Basic(int type);
    const Library& lib_;
    DBusMessageIter iter_{};
    bool valid_ = true;
    bool failed_ = false;
};

}  // namespace host::dbus
