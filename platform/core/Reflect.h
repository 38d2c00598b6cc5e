#pragma once
// Field and operation tables. Each component lists its fields and named operations in one
// short `describe` function next to its own code; the scene loader, playtests, button
// bindings, delayed calls, messages and docs/components.md all go through these tables by name.
// Every entry carries a one-line help text, and every field says what it is (FieldKind).
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Data.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/TimedSequence.h"

// Resolves object paths and template names while data is written into fields.
class Resolver {
public:
    virtual ~Resolver() = default;
    // Path from the scene root; "." or "./a/b" start at `self`. Throws DataError when unresolved.
    virtual SceneObject* object(const std::string& path) = 0;
    virtual Template templateNamed(const std::string& name) = 0;
    SceneObject* self = nullptr;
};

// A field's or operation's one-line help text for docs/components.md. It is checked as the
// table compiles: an empty text or one of several lines does not build.
struct Help {
    template <size_t N>
    consteval Help(const char (&s)[N]) : text(s) {  // NOLINT: a literal converts implicitly
        if (N < 2) throw "every field and operation needs a help text";
        for (size_t i = 0; i + 1 < N; ++i)
            if (s[i] == '\n') throw "a help text is one line";
    }
    const char* text;
};

// What a field is, for scene files and playtests.
enum class FieldKind {
    Scene,     // scene data: a scene file sets it; playtests read and set it
    State,     // runtime state the component keeps while it plays: playtests read and set it;
               // a scene file that sets it is refused
    Internal,  // what the component finds or keeps for itself: playtests only read it
};
// "scene data", "runtime state", "internal".
const char* kindName(FieldKind k);

// ---- enumerations by name or number -----------------------------------------------------
template <class E>
struct EnumNames;  // specialise with BUSY_ENUM

#define BUSY_ENUM(E, ...)                                                           \
    template <>                                                                     \
    struct EnumNames<E> {                                                           \
        static constexpr std::string_view typeName = #E;                            \
        static constexpr std::array<std::string_view,                               \
                                    std::size(std::initializer_list<const char*>{__VA_ARGS__})> \
            names{__VA_ARGS__};                                                     \
    }

template <class T, class = void>
struct IsNamedEnum : std::false_type {};
template <class T>
struct IsNamedEnum<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

// ---- codecs: Data <-> field value --------------------------------------------------------
template <class T, class = void>
struct Codec;

namespace reflectdetail {
double number(const Data& d, const char* what);
// A whole number in [lo, hiExclusive): converting one outside an integer type's range is
// undefined behaviour, so data never reaches the cast unchecked.
double integer(const Data& d, double lo, double hiExclusive);
// A number a float holds (infinities included).
float floatNumber(const Data& d);
const std::string& text(const Data& d);
std::string objectPath(const SceneObject* o);
[[noreturn]] void fail(std::string message);
// The folder of a source file from its path as the compiler gives it ("level", "platform/ui").
std::string sourceFolder(std::string_view file);
// The tree's top folders ("checkpoints", "platform", …), in the order of the layer table.
const std::vector<std::string>& topFolders();
}  // namespace reflectdetail

template <>
struct Codec<bool> {
    static bool read(const Data& d, Resolver&) {
        if (d.kind == Data::Kind::Bool) return d.boolean;
        if (d.kind == Data::Kind::Number && (d.number == 0 || d.number == 1)) return d.number != 0;
        reflectdetail::fail("expected true or false, got " + d.toText());
    }
    static Data write(bool v) { return Data::ofBool(v); }
    static std::string typeName() { return "bool"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T read(const Data& d, Resolver&) {
        using Limits = std::numeric_limits<T>;
        // Both bounds are powers of two, exact as doubles.
        const double hi = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        return static_cast<T>(reflectdetail::integer(d, static_cast<double>(Limits::lowest()), hi));
    }
    static Data write(T v) { return Data::ofNumber(static_cast<double>(v)); }
    static std::string typeName() { return "integer"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T read(const Data& d, Resolver&) {
        if constexpr (std::is_same_v<T, float>)
            return reflectdetail::floatNumber(d);
        else
            return static_cast<T>(reflectdetail::number(d, "a number"));
    }
    static Data write(T v) { return Data::ofNumber(static_cast<double>(v)); }
    static std::string typeName() { return "number"; }
};

template <>
struct Codec<std::string> {
    static std::string read(const Data& d, Resolver&) { return reflectdetail::text(d); }
    static Data write(const std::string& v) { return Data::ofString(v); }
    static std::string typeName() { return "text"; }
};

template <>
struct Codec<Vec3> {
    static Vec3 read(const Data& d, Resolver&);
    static Data write(Vec3 v);
    static std::string typeName() { return "[x, y, z]"; }
};

template <>
struct Codec<Vec2> {
    static Vec2 read(const Data& d, Resolver&) {
        if (d.kind != Data::Kind::Array || d.items.size() != 2) reflectdetail::fail("expected [x, y], got " + d.toText());
        return {reflectdetail::floatNumber(d.items[0]), reflectdetail::floatNumber(d.items[1])};
    }
    static Data write(Vec2 v) {
        Data d = Data::array();
        d.items = {Data::ofNumber(v.x), Data::ofNumber(v.y)};
        return d;
    }
    static std::string typeName() { return "[x, y]"; }
};

template <>
struct Codec<Color> {
    static Color read(const Data& d, Resolver&);
    static Data write(const Color& c);
    static std::string typeName() { return "colour [r, g, b, a]"; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E> && IsNamedEnum<E>::value>> {
    static E read(const Data& d, Resolver&) {
        const auto& names = EnumNames<E>::names;
        if (d.kind == Data::Kind::String) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == d.text) return static_cast<E>(i);
        } else if (d.kind == Data::Kind::Number) {
            // Any stored number is kept: the game handles values outside its names itself.
            return static_cast<E>(static_cast<int>(reflectdetail::integer(d, -2147483648.0, 2147483648.0)));
        }
        std::string all;
        for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        reflectdetail::fail("expected one of " + all + ", got " + d.toText());
    }
    static Data write(E v) {
        auto i = static_cast<size_t>(v);
        const auto& names = EnumNames<E>::names;
        if (i < names.size()) return Data::ofString(std::string(names[i]));
        return Data::ofNumber(static_cast<double>(static_cast<int>(v)));
    }
    static std::string typeName() {
        std::string s = std::string(EnumNames<E>::typeName) + " (";
        for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) s += (i ? ", " : "") + std::string(EnumNames<E>::names[i]);
        return s + ")";
    }
};

template <>
struct Codec<Ref<SceneObject>> {
    static Ref<SceneObject> read(const Data& d, Resolver& r) {
        if (d.isNull()) return {};
        return r.object(reflectdetail::text(d));
    }
    static Data write(const Ref<SceneObject>& v) {
        return v ? Data::ofString(reflectdetail::objectPath(v.get())) : Data{};
    }
    static std::string typeName() { return "object"; }
    static void bind(Ref<SceneObject>& v, const Component* owner, const char* name) { v.bindName(owner, name); }
};

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Ref<T> read(const Data& d, Resolver& r) {
        if (d.isNull()) return {};
        SceneObject* o = r.object(reflectdetail::text(d));
        T* c = o->GetComponent<T>();
        if (!c) reflectdetail::fail("object " + reflectdetail::objectPath(o) + " has no " + T::kTypeName);
        return c;
    }
    static Data write(const Ref<T>& v) {
        return v ? Data::ofString(reflectdetail::objectPath(&v->gameObject())) : Data{};
    }
    // Scene data give the path of the object that carries it.
    static std::string typeName() { return T::kTypeName; }
    static void bind(Ref<T>& v, const Component* owner, const char* name) { v.bindName(owner, name); }
};

template <>
struct Codec<Template> {
    static Template read(const Data& d, Resolver& r) {
        if (d.isNull()) return {};
        return r.templateNamed(reflectdetail::text(d));
    }
    static Data write(const Template& t) { return t ? Data::ofString(t.name()) : Data{}; }
    static std::string typeName() { return "template"; }
};

template <class T, class = void>
struct HasBind : std::false_type {};
template <class T>
struct HasBind<T, std::void_t<decltype(Codec<T>::bind(std::declval<T&>(), nullptr, nullptr))>>
    : std::true_type {};

template <class T>
struct Codec<std::vector<T>> {
    static std::vector<T> read(const Data& d, Resolver& r) {
        if (d.kind != Data::Kind::Array) reflectdetail::fail("expected a list, got " + d.toText());
        std::vector<T> out;
        out.reserve(d.items.size());
        for (size_t i = 0; i < d.items.size(); ++i) {
            try {
                out.push_back(Codec<T>::read(d.items[i], r));
            } catch (DataError& e) {
                e.message = "[" + std::to_string(i) + "]: " + e.message;
                throw;
            }
        }
        return out;
    }
    static Data write(const std::vector<T>& v) {
        Data d = Data::array();
        for (auto& x : v) d.items.push_back(Codec<T>::write(x));
        return d;
    }
    static std::string typeName() { return "list of " + Codec<T>::typeName(); }
    static void bind(std::vector<T>& v, const Component* owner, const char* name) {
        if constexpr (HasBind<T>::value)
            for (auto& x : v) Codec<T>::bind(x, owner, name);
    }
};

// ---- plain records: a struct with `kTypeName` and `static void describe(RecordTable<R>&)` ----
// What docs/components.md says of a record type: its fields with type, default and help.
struct RecordDoc {
    struct Entry {
        std::string name, typeName, help;
        Data defaultValue;
    };
    std::string name;
    std::vector<Entry> entries;
};

template <class R>
class RecordTable {
public:
    struct Field {
        const char* name;
        std::function<void(R&, const Data&, Resolver&)> read;
        std::function<Data(const R&)> write;
        std::function<void(R&, const Component*, const char*)> bind;
    };
    template <class V>
    RecordTable& field(const char* name, V R::*member, Help help) {
        Field f{name,
                [member](R& r, const Data& d, Resolver& res) { r.*member = Codec<V>::read(d, res); },
                [member](const R& r) { return Codec<V>::write(r.*member); },
                {}};
        if constexpr (HasBind<V>::value)
            f.bind = [member](R& r, const Component* o, const char* n) { Codec<V>::bind(r.*member, o, n); };
        fields.push_back(std::move(f));
        doc.entries.push_back({name, Codec<V>::typeName(), help.text, Codec<V>::write(R{}.*member)});
        return *this;
    }
    std::vector<Field> fields;
    RecordDoc doc;
};

template <class R>
const RecordTable<R>& recordTableOf() {
    static const RecordTable<R> table = [] {
        RecordTable<R> t;
        t.doc.name = R::kTypeName;
        R::describe(t);
        return t;
    }();
    return table;
}

template <class R>
struct Codec<R, std::void_t<decltype(R::describe(std::declval<RecordTable<R>&>()))>> {
    static R read(const Data& d, Resolver& res) {
        if (d.kind != Data::Kind::Object) reflectdetail::fail("expected a record, got " + d.toText());
        R r{};
        const auto& t = recordTableOf<R>();
        for (auto& [key, value] : d.members) {
            const typename RecordTable<R>::Field* f = nullptr;
            for (auto& x : t.fields)
                if (key == x.name) f = &x;
            if (!f) reflectdetail::fail("unknown record field " + key);
            try {
                f->read(r, value, res);
            } catch (DataError& e) {
                e.message = key + ": " + e.message;
                throw;
            }
        }
        return r;
    }
    static Data write(const R& r) {
        Data d = Data::object();
        for (auto& f : recordTableOf<R>().fields) d.members.emplace_back(f.name, f.write(r));
        return d;
    }
    static void bind(R& r, const Component* owner, const char* name) {
        for (auto& f : recordTableOf<R>().fields)
            if (f.bind) f.bind(r, owner, name);
    }
    static std::string typeName() { return R::kTypeName; }
};

// The record type a field holds (itself or as a list), for the docs; null for other types.
template <class V, class = void>
struct RecordDocOf {
    static const RecordDoc* get() { return nullptr; }
};
template <class R>
struct RecordDocOf<R, std::void_t<decltype(R::describe(std::declval<RecordTable<R>&>()))>> {
    static const RecordDoc* get() { return &recordTableOf<R>().doc; }
};
template <class T>
struct RecordDocOf<std::vector<T>> {
    static const RecordDoc* get() { return RecordDocOf<T>::get(); }
};

// ---- component tables --------------------------------------------------------------------
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Scene;
    std::string help;
    std::string typeName;
    const RecordDoc* record = nullptr;  // the record type it holds, if any
    std::function<void(Component&, const Data&, Resolver&)> read;
    std::function<Data(const Component&)> write;
    std::function<void(Component&)> bind;
    // The canonical form of a value for this field, used to compare playtest expectations.
    std::function<Data(const Data&, Resolver&)> canonical;
};

struct OpInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Data*, Resolver*)> invoke;
    std::string help;
    std::string argumentType;       // empty without an argument
    bool startsSequence = false;    // it runs as a timed sequence of the component
};

enum Hook : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    // Contact callbacks: physics tells only the components that have them.
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookCollisionEnter = 1u << 6,
    kHookCollisionExit = 1u << 7,
};

struct TypeInfo {
    std::string name;
    std::string folder;  // where the component is declared ("level", "platform/ui")
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    unsigned hooks = 0;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* op(std::string_view n) const {
        for (auto& o : ops)
            if (o.name == n) return &o;
        return nullptr;
    }
};

template <class C>
class Describe {
public:
    explicit Describe(TypeInfo& t) : t_(t) {}

    // Scene data.
    template <class V, class Owner>
    Describe& field(const char* name, V Owner::*member, Help help) {
        return add(FieldKind::Scene, name, member, help);
    }
    // Runtime state: the component computes or counts it while it plays.
    template <class V, class Owner>
    Describe& state(const char* name, V Owner::*member, Help help) {
        return add(FieldKind::State, name, member, help);
    }
    // Internal: references the component finds for itself, and what nothing reads.
    template <class V, class Owner>
    Describe& internal(const char* name, V Owner::*member, Help help) {
        return add(FieldKind::Internal, name, member, help);
    }

    // A named operation with no argument or one; a returned sequence is started on the component.
    template <class R, class Owner>
    Describe& op(const char* name, R (Owner::*fn)(), Help help) {
        OpInfo o{name, false, [fn](Component& c, const Data*, Resolver*) {
                     finish(c, [&] { return (static_cast<C&>(c).*fn)(); });
                 }};
        return addOp(std::move(o), help, std::is_same_v<R, TimedSequence>);
    }
    template <class R, class Owner, class A>
    Describe& op(const char* name, R (Owner::*fn)(A), Help help) {
        using Arg = std::remove_cvref_t<A>;
        OpInfo o{name, true, [fn](Component& c, const Data* d, Resolver* r) {
                     Data none;
                     Arg a = Codec<Arg>::read(d ? *d : none, *r);
                     finish(c, [&] { return (static_cast<C&>(c).*fn)(a); });
                 }};
        o.argumentType = Codec<Arg>::typeName();
        return addOp(std::move(o), help, std::is_same_v<R, TimedSequence>);
    }

private:
    template <class V, class Owner>
    Describe& add(FieldKind kind, const char* name, V Owner::*member, Help help) {
        static_assert(std::is_base_of_v<Owner, C>);
        FieldInfo f;
        f.name = name;
        f.kind = kind;
        f.help = help.text;
        f.typeName = Codec<V>::typeName();
        f.record = RecordDocOf<V>::get();
        f.read = [member](Component& c, const Data& d, Resolver& r) {
            static_cast<C&>(c).*member = Codec<V>::read(d, r);
        };
        f.write = [member](const Component& c) { return Codec<V>::write(static_cast<const C&>(c).*member); };
        if constexpr (HasBind<V>::value)
            f.bind = [member, name](Component& c) { Codec<V>::bind(static_cast<C&>(c).*member, &c, name); };
        f.canonical = [](const Data& d, Resolver& r) { return Codec<V>::write(Codec<V>::read(d, r)); };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    Describe& addOp(OpInfo o, Help help, bool sequence) {
        o.help = help.text;
        o.startsSequence = sequence;
        t_.ops.push_back(std::move(o));
        return *this;
    }
    template <class F>
    static void finish(Component& c, F&& call) {
        using R = decltype(call());
        if constexpr (std::is_same_v<R, TimedSequence>)
            c.StartSequence(call());
        else
            call();
    }
    TypeInfo& t_;
};

template <class C>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = C::kTypeName;
        t.folder = reflectdetail::sourceFolder(C::kDeclaredIn);
        if constexpr (std::is_default_constructible_v<C>)
            t.create = [] { return std::unique_ptr<Component>(new C()); };
        if (!std::is_same_v<decltype(&C::update), void (Component::*)()>) t.hooks |= kHookUpdate;
        if (!std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>) t.hooks |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&C::lateUpdate), void (Component::*)()>) t.hooks |= kHookLateUpdate;
        using ContactHook = void (Component::*)(Collider&);
        if (!std::is_same_v<decltype(&C::onTriggerEnter), ContactHook>) t.hooks |= kHookTriggerEnter;
        if (!std::is_same_v<decltype(&C::onTriggerStay), ContactHook>) t.hooks |= kHookTriggerStay;
        if (!std::is_same_v<decltype(&C::onTriggerExit), ContactHook>) t.hooks |= kHookTriggerExit;
        if (!std::is_same_v<decltype(&C::onCollisionEnter), ContactHook>) t.hooks |= kHookCollisionEnter;
        if (!std::is_same_v<decltype(&C::onCollisionExit), ContactHook>) t.hooks |= kHookCollisionExit;
        Describe<C> d(t);
        C::describe(d);
        return t;
    }();
    return info;
}

// Declares a component class: its type name, where it is declared, and its table, written by
// `describe`.
#define BUSY_COMPONENT(C)                                                      \
public:                                                                        \
    static constexpr const char* kTypeName = #C;                               \
    static constexpr const char* kDeclaredIn = __FILE__;                       \
    static void describe(Describe<C>& d);                                      \
    const TypeInfo& typeInfo() const override { return typeInfoOf<C>(); }      \
                                                                               \
private:
