#include "platform/host/dbus_message.h"

namespace host::dbus {

Writer::Writer(const Library& lib, DBusMessage* message) : lib_(lib), stack_(1) {
    lib_.dbus_message_iter_init_append(message, &Top());
}

Writer& Writer::Str(const std::string& s) {
    const char* c = s.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_STRING, &c);
    return *this;
}
Writer& Writer::Path(const std::string& p) {
    const char* c = p.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_OBJECT_PATH, &c);
    return *this;
}
Writer& Writer::Sig(const std::string& s) {
    const char* c = s.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_SIGNATURE, &c);
    return *this;
}
Writer& Writer::I32(std::int32_t v) {
    dbus_int32_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_INT32, &x);
    return *this;
}
Writer& Writer::U32(std::uint32_t v) {
    dbus_uint32_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_UINT32, &x);
    return *this;
}
Writer& Writer::I16(std::int16_t v) {
    dbus_int16_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_INT16, &x);
    return *this;
}
Writer& Writer::Bool(bool v) {
    dbus_bool_t x = v ? TRUE : FALSE;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_BOOLEAN, &x);
    return *this;
}
Writer& Writer::Double(double v) {
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_DOUBLE, &v);
    return *this;
}
Writer& Writer::Ref(const std::string& bus, const std::string& path) {
    return OpenStruct().Str(bus).Path(path).Close();
}

Writer& Writer::OpenArray(const char* elementSignature) {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_ARRAY, elementSignature, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenStruct() {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_STRUCT, nullptr, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenDictEntry() {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_DICT_ENTRY, nullptr, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenVariant(const char* signature) {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_VARIANT, signature, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::Close() {
    if (stack_.size() < 2) return *this;
    DBusMessageIter inner = stack_.back();
    stack_.pop_back();
    lib_.dbus_message_iter_close_container(&Top(), &inner);
    return *this;
}

Reader::Reader(const Library& lib, DBusMessage* message) : lib_(lib) {
    lib_.dbus_message_iter_init(message, &iter_);  // with no arguments the reader is at its end from the start
}

template <typename T>
T Reader::Basic(int type) {
    T value{};
    if (Type() != type) {
        failed_ = true;
        return value;
    }
    lib_.dbus_message_iter_get_basic(&iter_, &value);
    lib_.dbus_message_iter_next(&iter_);
    return value;
}

std::string Reader::Str() {
    const int type = Type();
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH && type != DBUS_TYPE_SIGNATURE) {
        failed_ = true;
        return {};
    }
    const char* s = nullptr;
    lib_.dbus_message_iter_get_basic(&iter_, &s);
    lib_.dbus_message_iter_next(&iter_);
    return s ? s : "";
}
std::int32_t Reader::I32() { return Basic<dbus_int32_t>(DBUS_TYPE_INT32); }
std::uint32_t Reader::U32() { return Basic<dbus_uint32_t>(DBUS_TYPE_UINT32); }
bool Reader::Bool() { return Basic<dbus_bool_t>(DBUS_TYPE_BOOLEAN) != 0; }
double Reader::Double() {
    // A value set from a script may come as any number type.
    switch (Type()) {
        case DBUS_TYPE_INT32:
            return I32();
        case DBUS_TYPE_UINT32:
            return U32();
        default:
            return Basic<double>(DBUS_TYPE_DOUBLE);
    }
}

Reader Reader::Recurse() {
    const int type = Type();
    if (type != DBUS_TYPE_ARRAY && type != DBUS_TYPE_STRUCT && type != DBUS_TYPE_VARIANT &&
        type != DBUS_TYPE_DICT_ENTRY) {
        failed_ = true;
        Reader empty(lib_, DBusMessageIter{});
        empty.valid_ = false;
        empty.failed_ = true;
        return empty;
    }
    DBusMessageIter inner;
    lib_.dbus_message_iter_recurse(&iter_, &inner);
    lib_.dbus_message_iter_next(&iter_);
    return Reader(lib_, inner);
}

}  // namespace host::dbus
