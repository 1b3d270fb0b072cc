/*
 * Answers assistive tools over a D-Bus connection: object paths under one prefix stand for the
 * program's nodes, and each method call is answered from a fresh description of its node. Pump
 * reads the socket and dispatches; a call then runs through Handle, Answer and a handler chosen by
 * interface, or through AnswerProperties. Requested actions are not run while answering: they wait
 * in a queue until the owner takes them after pumping. In the other direction Notify turns the
 * program's events into signals. Until a provider is set, the application node is still answered
 * for, with no children.
 */
#include "platform/host/atspi_bridge.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/atspi_roles.h"
#include "platform/host/atspi_text.h"

namespace host::atspi {

namespace {

using a11y::Node;
using a11y::NodeId;

// The registry uses this same path for the desktop, so it serves both for our own root and for the
// registry's end in Embed and Parent. It also begins with kNodePrefix, which is why PathNode
// compares it first.
constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
constexpr char kNodePrefix[] = "/org/a11y/atspi/accessible/";
constexpr char kCachePath[] = "/org/a11y/atspi/cache";
// Sent with an empty bus name where a method must return a reference but there is no object to
// name.
constexpr char kNullPath[] = "/org/a11y/atspi/null";
constexpr char kRegistry[] = "org.a11y.atspi.Registry";

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kApplication[] = "org.a11y.atspi.Application";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kAction[] = "org.a11y.atspi.Action";
constexpr char kValue[] = "org.a11y.atspi.Value";
constexpr char kText[] = "org.a11y.atspi.Text";
constexpr char kEditableText[] = "org.a11y.atspi.EditableText";
constexpr char kSelection[] = "org.a11y.atspi.Selection";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";

constexpr char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";
constexpr char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";

// Which interfaces a node has, in the order GetInterfaces lists them.
std::vector<const char*> Interfaces(const Node& node) {
    // The application stops after its own two interfaces: it has no Component, so no extents can
    // be asked of it. The optional ones follow the node's interface bits, and the same list
    // decides which calls are let through.
    std::vector<const char*> out{kAccessible};
    if (node.id.IsApplication()) {
        out.push_back(kApplication);
        return out;
    }
    out.push_back(kComponent);
    if (node.interfaces & a11y::HasAction) out.push_back(kAction);
    if (node.interfaces & a11y::HasValue) out.push_back(kValue);
    if (node.interfaces & a11y::HasText) out.push_back(kText);
    if (node.interfaces & a11y::HasEditableText) out.push_back(kEditableText);
    if (node.interfaces & a11y::HasSelection) out.push_back(kSelection);
    return out;
}

// The gate for both method calls and property access; an empty name matches nothing here, so
// callers that allow a missing interface test for that themselves.
bool Offers(const Node& node, const std::string& iface) {
    for (const char* i : Interfaces(node))
        if (iface == i) return true;
    return false;
}

// The usual precedence for the language of messages: LC_ALL overrides LC_MESSAGES, which overrides
// LANG. A variable set to an empty string counts as unset, so the search goes on to the next.
const char* Locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
// RECT holds edges while the bus wants sizes: left 10, top 20, right 110, bottom 50 becomes x 10,
// y 20, w 100, h 30.
Box BoxOf(const RECT& r) { return Box{int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)}; }

}  // namespace

// Both numbers are written in decimal: window 4096 with child 3 ends in "4096_3", and the window
// itself in "4096_0". PathNode must be able to read back whatever is made here.
std::string NodePath(NodeId id) {
    if (id.IsApplication()) return kRootPath;
    return kNodePrefix + std::to_string(id.window) + "_" + std::to_string(id.child);
}

// The inverse of NodePath. The text comes from other programs, so anything not of the exact form
// gives nullopt, which Handle reports as an unknown object. A path that parses may still name a
// node that does not exist; Describe finds that out.
std::optional<NodeId> PathNode(const std::string& path) {
    if (path == kRootPath) return NodeId{};
    if (path.rfind(kNodePrefix, 0) != 0) return std::nullopt;
    const std::string rest = path.substr(std::strlen(kNodePrefix));
    const std::size_t sep = rest.find('_');
    if (sep == std::string::npos || sep == 0 || sep + 1 == rest.size()) return std::nullopt;
    const auto number = [](const std::string& digits) -> std::optional<std::uint64_t> {
        // The digits are checked first because strtoull would also take leading spaces and a sign,
        // turning "-1" into a huge handle. Twenty digits is the length of the largest 64-bit
        // number, 18446744073709551615.
        if (digits.empty() || digits.size() > 20 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number. The check still matters at twenty digits: 99999999999999999999
        // does not fit.
        errno = 0;
        const unsigned long long v = std::strtoull(digits.c_str(), nullptr, 10);
        if (errno == ERANGE) return std::nullopt;
        return std::uint64_t(v);
    };
    const auto window = number(rest.substr(0, sep)), child = number(rest.substr(sep + 1));
    // The child must fit its 32-bit field, or the cast below would wrap it onto another part.
    // "0_0" is refused because the application has a path of its own, which keeps one path per
    // node.
    if (!window || !child || *child > 0xFFFFFFFFu || (*window == 0 && *child == 0)) return std::nullopt;
    return NodeId{*window, std::uint32_t(*child)};
}

// Takes over the caller's connection, which the destructor closes and releases. The connection is
// given a raw pointer to this object for its callbacks, so the bridge must stay at the same
// address while it is registered.
Bridge::Bridge(const dbus::Library& lib, DBusConnection* connection, std::string name)
    : lib_(lib), connection_(connection), name_(std::move(name)) {
    if (const char* unique = lib_.dbus_bus_get_unique_name(connection_)) uniqueName_ = unique;
    static const DBusObjectPathVTable vtable = {nullptr, &Bridge::OnMessage, nullptr, nullptr, nullptr, nullptr};
    // A fallback handler receives calls for the whole subtree, the cache path included. Nodes
    // therefore need no registration as windows come and go; the path is parsed anew for each
    // call.
    lib_.dbus_connection_register_fallback(connection_, "/org/a11y/atspi", &vtable, this);
    // The registry lists us among the desktop's applications from now on. Its answer (the desktop's own
    // reference) is not needed: our root's parent is always the desktop.
    DBusMessage* embed =
        lib_.dbus_message_new_method_call(kRegistry, kRootPath, "org.a11y.atspi.Socket", "Embed");
    if (embed) {
        // Embed takes one reference, our bus name with the root path; that is where the registry
        // and its clients begin walking our tree.
        dbus::Writer(lib_, embed).Ref(uniqueName_, kRootPath);
        Send(embed);
    }
}

Bridge::~Bridge() {
    // libdbus allows closing only a private connection, so the one handed to the constructor must
    // not be shared. Closing does not drop the reference, hence the second call.
    lib_.dbus_connection_close(connection_);
    lib_.dbus_connection_unref(connection_);
}

// Gives -1 when the connection has no descriptor; Pump then makes a single round without polling.
int Bridge::Descriptor() {
    int fd = -1;
    return lib_.dbus_connection_get_unix_fd(connection_, &fd) ? fd : -1;
}

// The size in bytes of what is still queued, so an owner can tell that a later Pump has something
// left to write.
long Bridge::WaitingToWrite() {
    return lib_.dbus_connection_has_messages_to_send(connection_) ? lib_.dbus_connection_get_outgoing_size(connection_)
                                                                  : 0;
}

// Never waits: both the read and the poll have a timeout of zero. The result is false once the
// connection is lost, and true when there was simply nothing to do.
bool Bridge::Pump() {
    if (dispatching_) return true;  // a provider call inside an answer ran a loop of its own: later
    // What is there now, and no more: every read takes what the socket holds, every dispatch answers it.
    const int fd = Descriptor();
    // The limit on rounds keeps a client that sends without pause from holding the user-interface
    // thread; what is left over is taken by the next Pump.
    for (int round = 0; round < 64; ++round) {
        if (!lib_.dbus_connection_read_write(connection_, 0)) return false;
        // Dispatching runs Handle and through it the provider, which may run an event loop that
        // pumps again. The flag makes that inner Pump return at once instead of dispatching inside
        // an unfinished answer.
        dispatching_ = true;
        while (lib_.dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        dispatching_ = false;
        // Asks without waiting whether more arrived while the answers were made, such as a
        // client's next question after a reply. If nothing has, the loop ends.
        pollfd p{fd, POLLIN, 0};
        if (fd < 0 || poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    }
    return lib_.dbus_connection_get_is_connected(connection_);
}

// The swap empties the queue before the caller runs anything, so each request is handed out once,
// and requests that arrive while these are being carried out wait for the next call.
std::deque<std::pair<NodeId, int>> Bridge::TakeActions() {
    std::deque<std::pair<NodeId, int>> actions;
    actions.swap(actions_);
    return actions;
}

// Takes over the caller's reference: the connection holds its own while the message is queued, so
// the message must not be used after this.
void Bridge::Send(DBusMessage* message) {
    lib_.dbus_connection_send(connection_, message, nullptr);
    lib_.dbus_message_unref(message);
}

// libdbus calls a plain function; `self` is the pointer the constructor registered with the
// fallback.
DBusHandlerResult Bridge::OnMessage(DBusConnection*, DBusMessage* message, void* self) {
    return static_cast<Bridge*>(self)->Handle(message);
}

// The way nodes are looked up throughout, rather than asking the provider directly: it starts from
// an empty node, fills in the application's name where the provider gave none, and fails only for
// nodes other than the application.
bool Bridge::Describe(NodeId id, Node& out) {
    out = Node{};
    out.id = id;
    if (provider_ && provider_->Describe(id, out)) {
        if (id.IsApplication() && out.name.empty()) out.name = name_;
        // Set again because the provider was free to write to the whole node; answers and paths
        // must refer to the id that was asked for.
        out.id = id;
        return true;
    }
    if (!id.IsApplication()) return false;
    // Before the window floor has handed over its tree, the application is there with no windows.
    out = Node{};
    out.role = a11y::Role::Application;
    out.name = name_;
    return true;
}

// Signals and replies are passed on to whoever else handles them. A method call is always claimed
// here, if only to say that the object is unknown, so the client is not left waiting for a reply.
DBusHandlerResult Bridge::Handle(DBusMessage* call) {
    if (lib_.dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* pathText = lib_.dbus_message_get_path(call);
    const char* ifaceText = lib_.dbus_message_get_interface(call);
    const char* memberText = lib_.dbus_message_get_member(call);
    // A call may leave out its interface, and libdbus then returns null. The empty string stands
    // for that from here on, and AnswerMethod takes it to mean that any interface may match.
    const std::string path = pathText ? pathText : "", iface = ifaceText ? ifaceText : "",
                      member = memberText ? memberText : "";
    DBusMessage* reply = nullptr;
    if (path == kCachePath) {
        reply = AnswerCache(call, member);
    } else if (const std::optional<NodeId> id = PathNode(path)) {
        reply = Answer(call, *id, iface, member);
    } else {
        reply = lib_.dbus_message_new_error(call, kUnknownObject, "no such object");
    }
    if (reply) {
        // The call is carried out in full even when the client wants no reply, since it may have
        // effects; only the finished reply is dropped.
        if (lib_.dbus_message_get_no_reply(call)) lib_.dbus_message_unref(reply);
        else Send(reply);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

// Every client asks for the cache first; it is left empty, and clients ask each node themselves.
DBusMessage* Bridge::AnswerCache(DBusMessage* call, const std::string& member) {
    if (member != "GetItems") return lib_.dbus_message_new_error(call, kUnknownMethod, "the cache has only GetItems");
    DBusMessage* reply = lib_.dbus_message_new_method_return(call);
    // The element type has to be written even for an empty array, because it is part of the
    // message's signature, which clients check.
    dbus::Writer(lib_, reply).OpenArray("((so)(so)(so)iiassusau)").Close();
    return reply;
}

// The node is described once, and the handlers read that snapshot. Properties go their own way
// first because they name the interface they mean in an argument; it is checked there and not
// here.
DBusMessage* Bridge::Answer(DBusMessage* call, NodeId id, const std::string& iface, const std::string& member) {
    Node node;
    if (!Describe(id, node)) {
        // A node that has gone says so to a client that still asks for its state; anything else is an error.
        if (member == "GetState") {
            DBusMessage* reply = lib_.dbus_message_new_method_return(call);
            // The state set travels as two 32-bit words. A vanished node has just this bit, in the
            // first word, with the second left at zero.
            constexpr std::uint32_t kDefunct = 1u << 6;
            dbus::Writer(lib_, reply).OpenArray("u").U32(kDefunct).U32(0).Close();
            return reply;
        }
        return lib_.dbus_message_new_error(call, kUnknownObject, "the object is gone");
    }
    if (iface == kProperties) return AnswerProperties(call, id, node, member);
    // Introspection is let through by name because Interfaces does not list it, and a call without
    // an interface passes so that AnswerMethod can look for the method by name.
    if (!iface.empty() && iface != kIntrospectable && !Offers(node, iface))
        return lib_.dbus_message_new_error(call, kUnknownMethod, "the object does not have this interface");
    dbus::Reader in(lib_, call);
    DBusMessage* reply = AnswerMethod(call, id, node, iface, member, in);
    // Arguments of other types than the method takes read as empty: the answer made from them is not given.
    if (reply && in.failed() && lib_.dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_ERROR) {
        lib_.dbus_message_unref(reply);
        return lib_.dbus_message_new_error(call, kInvalidArgs, "the arguments are not of the method's types");
    }
    return reply;
}

// One method call to answer: the reply is made before any handler runs, and a handler that refuses the call
// puts an error in its place.
struct Bridge::Asked {
    // Passed by reference from handler to handler for one call, and valid only while AnswerMethod
    // runs. The reader moves forward with each argument, so a handler must read arguments in the
    // method's order, and only after it has recognised the method's name.
    const dbus::Library& lib;
    DBusMessage* call;
    NodeId id;
    const Node& node;
    const std::string& member;
    dbus::Reader& in;
    // Owned here until AnswerMethod returns it. Fail may replace it, so the field and not the
    // first message is what must be returned.
    DBusMessage* reply;
    dbus::Writer& out;
    const std::string& uniqueName;

    bool Is(const char* m) const { return member == m; }
    void Ref(NodeId n) { out.Ref(uniqueName, NodePath(n)); }
    // Returns true, meaning "answered", so a handler can end with `return a.Fail(...)` and no
    // further handler is tried. The writer still belongs to the released message, so nothing may
    // be written to `out` afterwards.
    bool Fail(const char* error, const char* text) {
        lib.dbus_message_unref(reply);
        reply = lib.dbus_message_new_error(call, error, text);
        return true;
    }
};

// Expects an interface that is empty or already accepted by Answer. A handler returns false for a
// name it does not know, having read and written nothing, which lets the next one start from the
// same point.
DBusMessage* Bridge::AnswerMethod(DBusMessage* call, NodeId id, const Node& node, const std::string& iface,
                                  const std::string& member, dbus::Reader& in) {
    // Each interface's methods, in the order a call that names no interface is matched against them.
    using Handler = bool (Bridge::*)(Asked&);
    // Order matters for names that occur twice: GetAttributes without an interface is answered by
    // Accessible, and reaches the text layout handler only when Text is named. Text has three
    // entries because its methods are split over three handlers, tried in turn. Value has none, as
    // it is served through properties alone.
    static constexpr std::pair<const char*, Handler> kHandlers[] = {
        {kIntrospectable, &Bridge::AnswerIntrospectable},
        {kAccessible, &Bridge::AnswerAccessible},
        {kApplication, &Bridge::AnswerApplication},
        {kComponent, &Bridge::AnswerComponent},
        {kAction, &Bridge::AnswerAction},
        {kText, &Bridge::AnswerTextContents},
        {kText, &Bridge::AnswerTextSelection},
        {kText, &Bridge::AnswerTextLayout},
        {kEditableText, &Bridge::AnswerEditableText},
        {kSelection, &Bridge::AnswerSelection},
    };
    DBusMessage* reply = lib_.dbus_message_new_method_return(call);
    dbus::Writer out(lib_, reply);
    Asked a{lib_, call, id, node, member, in, reply, out, uniqueName_};
    for (const auto& [name, handler] : kHandlers)
        if ((iface.empty() || iface == name) && (this->*handler)(a)) return a.reply;
    a.Fail(kUnknownMethod, "no such method");
    return a.reply;
}

// Introspection: the interfaces, without their members.
bool Bridge::AnswerIntrospectable(Asked& a) {
    if (!a.Is("Introspect")) return false;
    std::string xml = "<node>";
    for (const char* i : Interfaces(a.node)) xml += std::string("<interface name=\"") + i + "\"/>";
    a.out.Str(xml + "</node>");
    return true;
}

// Answers from the node's snapshot alone, without going back to the provider.
bool Bridge::AnswerAccessible(Asked& a) {
    const Node& node = a.node;
    dbus::Writer& out = a.out;
    if (a.Is("GetChildAtIndex")) {
        const int index = a.in.I32();
        // The sign is tested before the cast, which would turn -1 into a very large index.
        if (index < 0 || std::size_t(index) >= node.children.size()) return a.Fail(kInvalidArgs, "no child there");
        a.Ref(node.children[std::size_t(index)]);
    } else if (a.Is("GetChildren")) {
        out.OpenArray("(so)");
        for (NodeId child : node.children) a.Ref(child);
        out.Close();
    } else if (a.Is("GetIndexInParent")) {
        // The application's parent is the desktop, which belongs to the registry, so its place
        // there is not known on this side.
        out.I32(a.id.IsApplication() ? -1 : node.indexInParent);
    } else if (a.Is("GetRelationSet")) {
        out.OpenArray("(ua(so))");
        // Type 1 is "label for" and 2 is "labelled by". A relation without targets is left out, so
        // a node with neither gives an empty array.
        for (const auto& [type, targets] : {std::pair{1u, &node.labelFor}, std::pair{2u, &node.labelledBy}}) {
            if (targets->empty()) continue;
            out.OpenStruct().U32(type).OpenArray("(so)");
            for (NodeId target : *targets) a.Ref(target);
            // The first Close ends the array of targets and the second the structure around it.
            out.Close().Close();
        }
        out.Close();
    } else if (a.Is("GetRole")) {
        out.U32(RoleNumber(node.role));
    } else if (a.Is("GetRoleName") || a.Is("GetLocalizedRoleName")) {
        out.Str(RoleName(node.role));
    } else if (a.Is("GetState")) {
        const auto words = StateWords(node.states);
        out.OpenArray("u").U32(words[0]).U32(words[1]).Close();
    } else if (a.Is("GetAttributes")) {
        out.OpenArray("{ss}").OpenDictEntry().Str("toolkit").Str("Orvel").Close().Close();
    } else if (a.Is("GetApplication")) {
        // The empty id is the application, so this refers to the root path whichever node was
        // asked.
        a.Ref(NodeId{});
    } else if (a.Is("GetInterfaces")) {
        out.OpenArray("s");
        for (const char* i : Interfaces(node)) out.Str(i);
        out.Close();
    } else {
        return false;
    }
    return true;
}

bool Bridge::AnswerApplication(Asked& a) {
    // Any argument is left unread: the language of messages is given whatever the client names,
    // the same as in Accessible's Locale property.
    if (a.Is("GetLocale")) a.out.Str(Locale());
    else if (a.Is("GetApplicationBusAddress")) a.out.Str("");  // no connection of our own: clients stay on the bus
    else return false;
    return true;
}

// Where the coordinates of a Component call start, on the screen: the screen's corner (coordinate type 0),
// the top-level window's (1) or the parent's (2).
POINT Bridge::Origin(NodeId id, const Node& node, std::uint32_t coordType) {
    POINT o{0, 0};
    if (coordType == 0) return o;
    // For the parent's corner the walk begins at the parent; otherwise it begins at the node
    // itself, which may already be the top-level window.
    NodeId up = coordType == 2 ? node.parent : id;
    Node n;
    // The top-level: the last node before the application, walking up.
    for (int depth = 0; depth < 64 && Describe(up, n) && !up.IsApplication(); ++depth) {
        // Each step replaces the corner, so the last node reached decides. With a window at (100,
        // 50) and a button in it at (130, 90), type 1 ends at the window and the button's position
        // becomes (30, 40).
        o = POINT{n.extents.left, n.extents.top};
        // Type 2 needs just the one step. The bound on the loop ends the walk even if the parents
        // should form a circle.
        if (coordType == 2 || n.parent.IsApplication()) break;
        up = n.parent;
    }
    // Still the screen's corner if no step was made, as for type 2 on a top-level window, whose
    // parent is the application.
    return o;
}

bool Bridge::AnswerComponent(Asked& a) {
    const Node& node = a.node;
    dbus::Writer& out = a.out;
    if (a.Is("GetExtents")) {
        const POINT o = Origin(a.id, node, a.in.U32());
        const Box b = BoxOf(node.extents);
        // The four numbers form one structure here, while GetPosition and GetSize return theirs as
        // two separate values; clients check the signature, so the two forms must not be mixed.
        out.OpenStruct().I32(b.x - int(o.x)).I32(b.y - int(o.y)).I32(b.w).I32(b.h).Close();
    } else if (a.Is("GetPosition")) {
        const POINT o = Origin(a.id, node, a.in.U32());
        out.I32(int(node.extents.left - o.x)).I32(int(node.extents.top - o.y));
    } else if (a.Is("GetSize")) {
        const Box b = BoxOf(node.extents);
        out.I32(b.w).I32(b.h);
    } else if (a.Is("Contains") || a.Is("GetAccessibleAtPoint")) {
        AnswerPoint(a);
    } else if (a.Is("GetLayer")) {
        out.U32(node.parent.IsApplication() ? 7u : 3u);  // a window, or a widget in one
    } else if (a.Is("GetMDIZOrder")) {
        out.I16(-1);
    } else if (a.Is("GrabFocus")) {
        // Done at once, unlike DoAction, because the reply carries the provider's own result.
        out.Bool(provider_ && provider_->GrabFocus(a.id));
    } else if (a.Is("GetAlpha")) {
        out.Double(1.0);
    } else if (a.Is("SetExtents") || a.Is("SetPosition") || a.Is("SetSize") || a.Is("ScrollTo") ||
               a.Is("ScrollToPoint")) {
        out.Bool(false);  // the program's layout is its own
    } else {
        return false;
    }
    return true;
}

// Contains and GetAccessibleAtPoint: whether the point is inside the node, and which node there holds it.
void Bridge::AnswerPoint(Asked& a) {
    const Node& node = a.node;
    // Two declarations in one statement are evaluated from left to right, so x is read first. As
    // arguments of one function call the order would be unspecified; the other handlers read their
    // pairs the same way for this reason.
    const int x = a.in.I32(), y = a.in.I32();
    const POINT o = Origin(a.id, node, a.in.U32());
    const POINT screen{LONG(x + o.x), LONG(y + o.y)};
    // The right and bottom edges are outside: with left 10 and right 110, x = 109 is inside and
    // 110 is not, so neighbours that share an edge do not both claim a point.
    const bool inside = screen.x >= node.extents.left && screen.x < node.extents.right &&
                        screen.y >= node.extents.top && screen.y < node.extents.bottom;
    // Contains is answered from the extents alone; a search among the descendants needs the
    // provider, and is made only when the point is inside this node.
    if (a.Is("Contains")) a.out.Bool(inside);
    else if (!inside || !provider_) a.out.Ref("", kNullPath);
    else a.Ref(provider_->NodeAtPoint(a.id, screen));
}

bool Bridge::AnswerAction(Asked& a) {
    const Node& node = a.node;
    // Null for an index outside the list, which the callers turn into an empty name or a refusal
    // rather than an error.
    const auto actionAt = [&](int index) -> const std::string* {
        return index >= 0 && std::size_t(index) < node.actions.size() ? &node.actions[std::size_t(index)] : nullptr;
    };
    if (a.Is("GetName") || a.Is("GetLocalizedName")) {
        const std::string* action = actionAt(a.in.I32());
        a.out.Str(action ? *action : "");
    } else if (a.Is("GetDescription") || a.Is("GetKeyBinding")) {
        a.out.Str("");
    } else if (a.Is("GetActions")) {
        a.out.OpenArray("(sss)");
        for (const std::string& action : node.actions) a.out.OpenStruct().Str(action).Str("").Str("").Close();
        a.out.Close();
    } else if (a.Is("DoAction")) {
        // Only queued here: it is done once the reply has gone (TakeActions).
        const int index = a.in.I32();
        // An argument of the wrong type reads as empty and could pass for action 0. Answer looks
        // at the reader only after the handler is done, when the action would already be queued,
        // so it is checked here as well.
        const bool known = !a.in.failed() && actionAt(index) != nullptr;
        // Kept by id and index rather than by node, since the window may be gone by the time the
        // action is run. True therefore tells the client that the action exists and was accepted,
        // not that it has been done.
        if (known) actions_.emplace_back(a.id, index);
        a.out.Bool(known);
    } else {
        return false;
    }
    return true;
}

namespace {

// The first code point of a well-formed UTF-8 string, 0 for an empty one.
std::int32_t FirstCodePoint(const std::string& c) {
    if (c.empty()) return 0;
    const unsigned char b = static_cast<unsigned char>(c[0]);
    // The first byte tells how many continuation bytes follow: none for ASCII, up to three from
    // 0xF0.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The mask drops the length bits of the first byte. For "é", bytes C3 A9, one byte follows: C3
    // & 1F is 3, then 3 << 6 with 29 added gives E9, which is 233.
    std::int32_t cp = extra ? b & (0x3F >> extra) : b;
    for (int k = 1; k <= extra && std::size_t(k) < c.size(); ++k) cp = (cp << 6) | (c[std::size_t(k)] & 0x3F);
    return cp;
}

}  // namespace

// Text: what it holds, read by offsets and boundaries, and the caret.
bool Bridge::AnswerTextContents(Asked& a) {
    // Offsets on the bus count code points while the string is UTF-8 bytes, so positions go
    // through the code point helpers and must never index the string directly.
    const std::string& text = a.node.text.text;
    const int length = CodePointCount(text);
    const auto piece = [&](const TextPiece& p) { a.out.Str(p.text).I32(p.start).I32(p.end); };
    if (a.Is("GetText")) {
        const int start = a.in.I32(), end = a.in.I32();
        a.out.Str(CodePointRange(text, start, end));
        return true;
    }
    if (a.Is("SetCaretOffset")) {
        // The caret may stand after the last character, so the length itself is allowed: in a text
        // of 5, a request for 9 becomes 5 and one for -1 becomes 0.
        a.out.Bool(provider_ && provider_->SetCaret(a.id, std::clamp(a.in.I32(), 0, length)));
        return true;
    }
    if (a.Is("GetStringAtOffset")) {
        // Read into a variable first, because the next argument is read inside the call below.
        const int offset = a.in.I32();
        piece(PieceAt(text, offset, a.in.U32()));
        return true;
    }
    // The three methods differ only in which piece they want relative to the one at the offset:
    // the one before (-1), the one itself (0) or the one after (1).
    for (const auto& [name, shift] : {std::pair{"GetTextBeforeOffset", -1}, std::pair{"GetTextAtOffset", 0},
                                      std::pair{"GetTextAfterOffset", 1}})
        if (a.Is(name)) {
            const int offset = a.in.I32();
            piece(PieceByBoundary(text, offset, a.in.U32(), shift));
            return true;
        }
    if (a.Is("GetCharacterAtOffset")) {
        // Takes the text from the offset on and decodes its first character; where that range is
        // empty the answer is 0.
        a.out.I32(FirstCodePoint(CodePointRange(text, a.in.I32(), -1)));
        return true;
    }
    return false;
}

// Text: the selection, one at most.
bool Bridge::AnswerTextSelection(Asked& a) {
    const a11y::Text& t = a.node.text;
    // Equal ends mean that there is only a caret.
    const bool hasSelection = t.selectionStart != t.selectionEnd;
    if (a.Is("GetNSelections")) {
        a.out.I32(hasSelection ? 1 : 0);
    } else if (a.Is("GetSelection")) {
        const int index = a.in.I32();
        const bool there = hasSelection && index == 0;
        // The ends may be stored in either order, but the client gets the smaller first: a
        // selection from 7 back to 3 is reported as 3, 7. An index with no selection gives 0, 0
        // and not an error.
        a.out.I32(there ? std::min(t.selectionStart, t.selectionEnd) : 0)
            .I32(there ? std::max(t.selectionStart, t.selectionEnd) : 0);
    } else if (a.Is("AddSelection")) {
        const int start = a.in.I32(), end = a.in.I32();
        // An edit holds one selection, so adding is refused while there is one; changing it is
        // SetSelection's task, which also works when nothing is selected yet.
        a.out.Bool(!hasSelection && provider_ && provider_->SetSelection(a.id, start, end));
    } else if (a.Is("SetSelection")) {
        const int index = a.in.I32(), start = a.in.I32(), end = a.in.I32();
        a.out.Bool(index == 0 && provider_ && provider_->SetSelection(a.id, start, end));
    } else if (a.Is("RemoveSelection")) {
        const int index = a.in.I32();
        // There is no separate call for clearing: a selection that starts and ends at the caret is
        // an empty one, and the caret stays where it was.
        a.out.Bool(index == 0 && hasSelection && provider_ && provider_->SetSelection(a.id, t.caret, t.caret));
    } else {
        return false;
    }
    return true;
}

// Text: extents, points and attributes, of which little is known here.
bool Bridge::AnswerTextLayout(Asked& a) {
    if (a.Is("GetCharacterExtents") || a.Is("GetRangeExtents")) {
        // Only the edit's own box is known here.
        const Box b = BoxOf(a.node.extents);
        a.out.I32(b.x).I32(b.y).I32(b.w).I32(b.h);
    } else if (a.Is("GetOffsetAtPoint")) {
        // No character positions are known, so no offset is claimed for a point.
        a.out.I32(-1);
    } else if (a.Is("GetAttributes") || a.Is("GetAttributeRun")) {
        // Reported as one run without attributes that spans the whole text, from 0 to its length,
        // so a client stepping from run to run is done after the first.
        a.out.OpenArray("{ss}").Close().I32(0).I32(CodePointCount(a.node.text.text));
    } else if (a.Is("GetDefaultAttributes") || a.Is("GetDefaultAttributeSet")) {
        a.out.OpenArray("{ss}").Close();
    } else {
        return false;
    }
    return true;
}

bool Bridge::AnswerEditableText(Asked& a) {
    if (a.Is("SetTextContents")) {
        a.out.Bool(provider_ && provider_->SetText(a.id, a.in.Str()));
    } else if (a.Is("InsertText")) {
        // Position, text and count must be read in this order before the provider is called. The
        // count limits how much of the text goes in: "abcdef" with a count of 4 inserts "abcd".
        const int position = a.in.I32();
        const std::string inserted = a.in.Str();
        const int count = a.in.I32();
        a.out.Bool(provider_ && provider_->InsertText(a.id, position, CodePointRange(inserted, 0, count)));
    } else if (a.Is("DeleteText")) {
        const int start = a.in.I32(), end = a.in.I32();
        a.out.Bool(provider_ && provider_->DeleteText(a.id, start, end));
    } else if (a.Is("CopyText") || a.Is("CutText") || a.Is("PasteText")) {
        // CopyText returns no value in the interface, so its reply stays empty, while the other
        // two must carry a boolean.
        if (!a.Is("CopyText")) a.out.Bool(false);  // the clipboard stays the user's
    } else {
        return false;
    }
    return true;
}

// Selection: of the children, those that say they are selected.
bool Bridge::AnswerSelection(Asked& a) {
    const Node& node = a.node;
    // Holds child indices in child order, found by describing the children again; one that has
    // gone in the meantime is skipped. With children 1 and 3 selected, GetSelectedChild(1) gives
    // child 3.
    std::vector<int> selected;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        Node child;
        if (Describe(node.children[i], child) && (child.states & a11y::Selected)) selected.push_back(int(i));
    }
    if (a.Is("GetSelectedChild")) {
        const int index = a.in.I32();
        if (index < 0 || std::size_t(index) >= selected.size()) a.out.Ref("", kNullPath);
        else a.Ref(node.children[std::size_t(selected[std::size_t(index)])]);
    } else if (a.Is("SelectChild")) {
        const int index = a.in.I32();
        // Here the index counts all children, not the selected ones, and it is checked against the
        // snapshot before the provider sees it.
        a.out.Bool(index >= 0 && std::size_t(index) < node.children.size() && provider_ &&
                   provider_->SelectChild(a.id, index));
    } else if (a.Is("IsChildSelected")) {
        const int index = a.in.I32();
        a.out.Bool(std::find(selected.begin(), selected.end(), index) != selected.end());
    } else if (a.Is("DeselectSelectedChild") || a.Is("DeselectChild") || a.Is("SelectAll") || a.Is("ClearSelection")) {
        a.out.Bool(false);  // one child is always chosen in our lists and tabs
    } else {
        return false;
    }
    return true;
}

// Get and Set name an interface and a property, GetAll an interface only, so no second argument is
// read for it. Arguments of a wrong type read as empty, and an empty interface is refused by the
// check that follows.
DBusMessage* Bridge::AnswerProperties(DBusMessage* call, NodeId id, const Node& node, const std::string& member) {
    dbus::Reader in(lib_, call);
    const std::string iface = in.Str();
    const std::string wanted = member == "GetAll" ? "" : in.Str();
    if (!Offers(node, iface)) return lib_.dbus_message_new_error(call, kUnknownMethod, "no such interface");

    if (member == "Set") {
        // The new value comes wrapped in a variant, which needs a reader of its own.
        dbus::Reader value = in.Recurse();
        bool done = false;
        if (iface == kValue && wanted == "CurrentValue") {
            const double v = value.Double();
            // A value of another type must not be passed on, or the control would be set to
            // whatever an unreadable number reads as.
            done = !value.failed() && provider_ && provider_->SetValue(id, v);
        } else if (iface == kApplication && wanted == "Id") {
            const int v = value.I32();
            // Kept only to be given back when the same property is read.
            if (!value.failed()) applicationId_ = v;
            done = !value.failed();
        }
        // One answer for an unknown property, a wrong type and a provider that refuses or is not
        // there.
        if (!done) return lib_.dbus_message_new_error(call, kInvalidArgs, "the property cannot be set to this");
        return lib_.dbus_message_new_method_return(call);
    }
    if (member != "Get" && member != "GetAll") return lib_.dbus_message_new_error(call, kUnknownMethod, "no such method");

    DBusMessage* reply = lib_.dbus_message_new_method_return(call);
    dbus::Writer out(lib_, reply);
    // One property: its value in a variant; false where the interface has no such property.
    const auto write = [&](const std::string& name) {
        const auto str = [&](const std::string& s) { out.OpenVariant("s").Str(s).Close(); };
        const auto i32 = [&](int v) { out.OpenVariant("i").I32(v).Close(); };
        const auto dbl = [&](double v) { out.OpenVariant("d").Double(v).Close(); };
        if (iface == kAccessible) {
            if (name == "Name") str(node.name);
            else if (name == "Description") str(node.description);
            else if (name == "Parent") {
                out.OpenVariant("(so)");
                // The application's parent is the desktop, an object of the registry's; other
                // nodes have their parent on our own connection, and a top-level window's parent
                // leads to the root path.
                if (id.IsApplication()) out.Ref(kRegistry, kRootPath);
                else out.Ref(uniqueName_, NodePath(node.parent));
                out.Close();
            } else if (name == "ChildCount") i32(int(node.children.size()));
            else if (name == "Locale") str(Locale());
            else if (name == "AccessibleId") str(id.IsApplication() ? "" : NodePath(id).substr(std::strlen(kNodePrefix)));
            else return false;
        } else if (iface == kApplication) {
            if (name == "ToolkitName") str("Orvel");
            else if (name == "Version") str("1");
            else if (name == "AtspiVersion") str("2.1");
            else if (name == "Id") i32(applicationId_);
            else return false;
        } else if (iface == kAction) {
            if (name == "NActions") i32(int(node.actions.size()));
            else return false;
        } else if (iface == kValue) {
            if (name == "MinimumValue") dbl(node.value.minimum);
            else if (name == "MaximumValue") dbl(node.value.maximum);
            else if (name == "MinimumIncrement") dbl(node.value.step);
            else if (name == "CurrentValue") dbl(node.value.current);
            else if (name == "Text") str("");
            else return false;
        } else if (iface == kText) {
            if (name == "CharacterCount") i32(CodePointCount(node.text.text));
            else if (name == "CaretOffset") i32(node.text.caret);
            else return false;
        } else if (iface == kSelection) {
            if (name != "NSelectedChildren") return false;
            // Counted by the same test as in AnswerSelection, so the number agrees with the
            // indices GetSelectedChild accepts.
            int count = 0;
            for (NodeId child : node.children) {
                Node c;
                if (Describe(child, c) && (c.states & a11y::Selected)) ++count;
            }
            i32(count);
        } else {
            return false;
        }
        return true;
    };
    if (member == "Get") {
        if (write(wanted)) return reply;
        lib_.dbus_message_unref(reply);
        return lib_.dbus_message_new_error(call, kInvalidArgs, "no such property");
    }
    // What GetAll lists for each interface. Each name must be known to the `write` function above,
    // or its dictionary entry would be left without a value. Interfaces without an entry, such as
    // Component, give an empty dictionary.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> kNames = {
        {kAccessible, {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"}},
        {kApplication, {"ToolkitName", "Version", "AtspiVersion", "Id"}},
        {kAction, {"NActions"}},
        {kValue, {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text"}},
        {kText, {"CharacterCount", "CaretOffset"}},
        {kSelection, {"NSelectedChildren"}},
    };
    out.OpenArray("{sv}");
    for (const auto& [i, names] : kNames)
        if (iface == i)
            for (const char* name : names) {
                // An entry is a name followed by one variant, which `write` supplies before the
                // entry is closed.
                out.OpenDictEntry().Str(name);
                write(name);
                out.Close();
            }
    out.Close();
    return reply;
}

// Events share one body: a detail string, two numbers, a variant and a dictionary, which is left
// empty. A `value` function must write exactly one variant, or the signature would no longer be
// the one listeners expect.
void Bridge::Signal(NodeId id, const char* iface, const char* member, const std::string& detail, int detail1,
                    int detail2, const std::function<void(dbus::Writer&)>& value) {
    DBusMessage* signal = lib_.dbus_message_new_signal(NodePath(id).c_str(), iface, member);
    if (!signal) return;
    dbus::Writer out(lib_, signal);
    out.Str(detail).I32(detail1).I32(detail2);
    // The variant cannot be left out, so an event with nothing to tell carries the integer 0.
    if (value) value(out);
    else out.OpenVariant("i").I32(0).Close();
    out.OpenArray("{sv}").Close();
    Send(signal);
}

// Translates one change into the signals listeners know, sent from the path of the node it
// happened to. Most cases use the event alone; those that need the node's current data describe it
// first and send nothing if it has gone.
void Bridge::Notify(const a11y::Event& event) {
    using Kind = a11y::Event::Kind;
    constexpr char kObject[] = "org.a11y.atspi.Event.Object";
    constexpr char kWindow[] = "org.a11y.atspi.Event.Window";
    const NodeId id = event.node;
    // The returned function keeps its own copy of the string, so it does not depend on the
    // argument still being alive when Signal calls it.
    const auto str = [](const std::string& s) { return [s](dbus::Writer& w) { w.OpenVariant("s").Str(s).Close(); }; };
    const auto state = [&](const char* name, bool on) { Signal(id, kObject, "StateChanged", name, on ? 1 : 0, 0); };
    Node node;
    switch (event.kind) {
        case Kind::Focus:
            // Focus is announced twice, as a state change and as an event of its own, so that a
            // client listening for either one hears it.
            state("focused", true);
            Signal(id, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0);
            break;
        case Kind::StateChanged:
            // A null name means that this state has no event on the bus, and nothing is sent for
            // it.
            if (const char* name = StateEventName(event.state)) state(name, event.on);
            // The bus has two states for what is one bit here, so a change of Enabled must be
            // announced under both names.
            if (event.state == a11y::Enabled) state("sensitive", event.on);
            break;
        case Kind::NameChanged:
        case Kind::DescriptionChanged:
            // The event says only that the text changed, so the new one is fetched now.
            if (!Describe(id, node)) break;
            Signal(id, kObject, "PropertyChange",
                   event.kind == Kind::NameChanged ? "accessible-name" : "accessible-description", 0, 0,
                   str(event.kind == Kind::NameChanged ? node.name : node.description));
            break;
        case Kind::ValueChanged:
            Signal(id, kObject, "PropertyChange", "accessible-value", 0, 0,
                   [v = event.value](dbus::Writer& w) { w.OpenVariant("d").Double(v).Close(); });
            break;
        case Kind::TextInserted:
        case Kind::TextRemoved:
            // Offset and length travel as the two numbers and the text itself as the value, so a
            // listener can follow an edit without reading the whole text again.
            Signal(id, kObject, "TextChanged", event.kind == Kind::TextInserted ? "insert" : "delete", event.offset,
                   event.length, str(event.text));
            break;
        case Kind::TextCaretMoved:
            Signal(id, kObject, "TextCaretMoved", "", event.offset, 0);
            break;
        case Kind::TextSelectionChanged:
            Signal(id, kObject, "TextSelectionChanged", "", 0, 0);
            break;
        case Kind::SelectionChanged:
            Signal(id, kObject, "SelectionChanged", "", 0, 0);
            break;
        case Kind::ChildAdded:
        case Kind::ChildRemoved:
            // The child is referred to by path alone and never described, which lets a removal be
            // announced after the child has gone.
            Signal(id, kObject, "ChildrenChanged", event.kind == Kind::ChildAdded ? "add" : "remove", event.offset, 0,
                   [this, child = event.child](dbus::Writer& w) {
                       w.OpenVariant("(so)").Ref(uniqueName_, NodePath(child)).Close();
                   });
            break;
        case Kind::WindowCreated:
            Signal(id, kWindow, "Create", "", 0, 0);
            break;
        case Kind::WindowDestroyed:
            // Sent without describing the window, which may no longer exist by now.
            Signal(id, kWindow, "Destroy", "", 0, 0);
            break;
        case Kind::WindowActivated:
        case Kind::WindowDeactivated: {
            const bool on = event.kind == Kind::WindowActivated;
            Signal(id, kWindow, on ? "Activate" : "Deactivate", "", 0, 0);
            // The activation is sent both as a window event and as the "active" state, with the
            // same value for both.
            state("active", on);
            break;
        }
        case Kind::BoundsChanged:
            // The new extents are not part of the event; they are read here, and go out in screen
            // coordinates as one structure of x, y, width and height.
            if (!Describe(id, node)) break;
            Signal(id, kObject, "BoundsChanged", "", 0, 0, [b = BoxOf(node.extents)](dbus::Writer& w) {
                w.OpenVariant("(iiii)").OpenStruct().I32(b.x).I32(b.y).I32(b.w).I32(b.h).Close().Close();
            });
            break;
    }
}

}  // namespace host::atspi
