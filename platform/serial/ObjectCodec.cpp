// Class descriptions and the member-by-member walks of objects, shared by every member type.
#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/serial/Schema.h"

namespace engine::serial {

namespace detail {

std::string Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copies the text before the buffer is freed. If demangling fails, the mangled name is used,
    // so error messages still name the type.
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    return name;
}

std::string DisplayName(const std::type_info& type) { return Demangle(type.name()); }

// Leaves by exception, so the checks that call it need no else branch. Both Mismatch forms and
// NotRegistered end here too.
void Fail(std::string message) { throw SerialError(std::move(message)); }

void Mismatch(const char* expected, const OJson& got) {
    Fail(std::string("Expected ") + expected + ", got " + got.type_name() + ".");
}

void Mismatch(const char* expected, std::uint8_t bsonType) {
    Fail(std::string("Expected ") + expected + ", got BSON " + bson::TypeName(bsonType) + ".");
}

void NotRegistered(const std::type_info& type) {
    Fail("Type " + DisplayName(type) + " is not registered for serialization (QM_SERIALIZABLE).");
}

const std::string& TagOf(std::type_index type) {
    const TypeEntry* e = FindType(type);
    if (!e) Fail("Type " + Demangle(type.name()) + " is not registered for serialization (QM_SERIALIZABLE).");
    return e->tag;
}

// Remembers the last tag found, so a run of equal tags costs one registry search. A miss is not
// stored and leaves the remembered entry in place.
const TypeEntry* ReadContext::Lookup(std::string_view tag) {
    if (lastEntry && tag == lastTag) return lastEntry;
    const TypeEntry* e = FindType(tag);
    if (e) {
        lastTag.assign(tag);
        lastEntry = e;
    }
    return e;
}

// Returns the class named by the tag, which may be the declared class or one derived from it. The
// IsA test must pass before an object is created, because the result is later handled as the
// declared type.
const ClassInfo& ResolveTag(std::string_view tag, const ClassInfo& declared, ReadContext& ctx) {
    const TypeEntry* e = ctx.Lookup(tag);
    if (!e) Fail("Type '" + std::string(tag) + "' is not a known type.");
    const ClassInfo* c = e->ops->Class();
    if (!c) Fail("Type '" + std::string(tag) + "' is not a class.");
    if (!c->IsA(declared.Type()))
        Fail("Type '" + std::string(tag) + "' is not compatible with " + declared.Name() + ".");
    return *c;
}

std::shared_ptr<void> CreateObject(const ClassInfo& info) {
    if (!info.CanCreate())
        Fail("Cannot create an object of " + info.Name() +
             " (abstract, or no default constructor); the data needs a \"$type\" naming a registered class.");
    return info.Create();
}

double BsonNumber(BsonReader& r, std::uint8_t type) {
    switch (type) {
        case bson::kDouble:
            return r.ReadDouble();
        case bson::kInt32:
            return r.ReadInt32();
        // Whole numbers beyond 2^53 may be rounded here: 9007199254740993 becomes
        // 9007199254740992.
        case bson::kInt64:
            return static_cast<double>(r.ReadInt64());
        // Text is accepted only for the three values that JSON numbers cannot express. A numeric
        // string such as "1.5" is refused.
        case bson::kString: {
            const std::string_view s = r.ReadString();
            if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<double>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
            Fail("Expected a number, got the text '" + std::string(s) + "'.");
        }
        default:
            Mismatch("a number", type);
    }
}

Bytes BsonBytes(BsonReader& r, std::uint8_t type) {
    if (type == bson::kBinary) {
        const auto b = r.ReadBinary();
        return Bytes(b.data, b.data + b.size);
    }
    if (type == bson::kString) {
        auto decoded = base64::Decode(r.ReadString());
        if (!decoded) Fail("Text is not valid Base64.");
        return Bytes(std::string_view(*decoded));
    }
    Mismatch("binary data", type);
}

namespace {
// Passes a SerialError on untouched and wraps other standard exceptions in one, so the callers'
// catch blocks can add the member path to either kind.
void RunCustomRead(const ClassInfo& info, void* obj, const OJson& j) {
    try {
        info.CustomRead(obj, j);
    } catch (SerialError&) {
        throw;
    } catch (const std::exception& ex) {
        Fail(info.Name() + " could not read itself: " + ex.what());
    }
}
}  // namespace

// A null `tag` means that no type name is written. With a tag, "$type" is written before the
// members, and a class with a custom form must then produce an object, since an array or number
// has no place for the key.
template <class W>
void WriteObject(W& w, const ClassInfo& info, const void* obj, const std::string* tag) {
    if (info.HasCustom()) {
        const OJson j = info.CustomWrite(obj);
        if (!tag) return EmitJson(w, j);
        if (!j.is_object())
            Fail(info.Name() + " writes itself as " + j.type_name() + ", which cannot carry a type tag.");
        w.BeginObject();
        w.Key("$type");
        w.TrustedString(*tag);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The tag passed in wins over one from the custom writer, so the key appears once.
            if (it.key() == "$type") continue;
            w.Key(it.key());
            EmitJson(w, it.value());
        }
        w.EndObject();
        return;
    }
    w.BeginObject();
    if (tag) {
        w.TrustedKey("$type");
        w.TrustedString(*tag);
    }
    for (const auto& m : info.Members()) {
        try {
            // The chain moves the pointer from the whole object to the base part that declares the
            // member. For a member of the class itself the chain is empty.
            m.member->Write(m.chain.Apply(obj), w);
        } catch (SerialError& e) {
            // Each enclosing object adds its member name in front as the exception passes. A
            // failure in "y" inside "pos" records "y" first, then puts "pos" before it.
            e.PrependPath(m.member->Name());
            e.SetContext(info.Name(), m.member->Name());
            throw;
        }
    }
    w.EndObject();
}

// The template body is visible only in this source file, so another writer type needs its own line
// here to link.
template void WriteObject<JsonTextWriter>(JsonTextWriter&, const ClassInfo&, const void*, const std::string*);
template void WriteObject<JsonTreeWriter>(JsonTreeWriter&, const ClassInfo&, const void*, const std::string*);
template void WriteObject<BsonWriter>(BsonWriter&, const ClassInfo&, const void*, const std::string*);

// Tries the custom form first, then the text form, then a document. AfterRead runs once on each
// successful path; for a document, ReadClassBody makes that call.
void ReadClass(const ClassInfo& info, void* obj, BsonReader& r, std::uint8_t type, ReadContext& ctx) {
    if (info.HasCustom()) {
        RunCustomRead(info, obj, DecodeBson(r, type));
        info.AfterRead(obj);
        return;
    }
    if (type == bson::kString && info.ReadsText()) {
        const std::string_view text = r.ReadString();
        if (!info.FromText(obj, text)) Fail("'" + std::string(text) + "' is not a valid " + info.Name() + ".");
        info.AfterRead(obj);
        return;
    }
    if (type != bson::kDocument) Mismatch("a document", type);
    r.BeginDocument();
    ReadClassBody(info, obj, r, ctx);
}

// Expects the document to be open already and reads from the current position to its end.
void ReadClassBody(const ClassInfo& info, void* obj, BsonReader& r, ReadContext& ctx) {
    if (info.HasCustom()) {
        RunCustomRead(info, obj, DecodeRest(r));
        info.AfterRead(obj);
        return;
    }
    std::uint8_t t;
    std::string_view name;
    // Index of the member expected next. Data in Describe order moves it along by one each time
    // and needs no search by name.
    std::size_t hint = 0;
    const auto& members = info.Members();
    // Left empty when nothing is required, and the emptiness then switches off the marking and the
    // final check below.
    std::vector<bool> seen;  // only for classes with required members
    if (info.RequiredCount()) seen.resize(members.size());
    for (;;) {
        bool matched = false;  // the member expected next, in Describe order
        if (!(hint < members.size() ? r.Next(t, name, members[hint].member->Name(), matched) : r.Next(t, name))) break;
        const ClassInfo::Member* m = matched ? &members[hint++] : nullptr;
        // A null leaves the member as the constructor set it. It is not marked as seen either, so
        // null for a required member counts as missing.
        if (t == bson::kNull || t == bson::kUndefined) continue;
        if (!m) m = info.Find(name, hint);
        if (!m) {
            // The unknown value must still be consumed, or the next element would be read from the
            // middle of it.
            r.Skip(t);
            continue;
        }
        // `m` points into the member array, so the subtraction gives its index.
        if (!seen.empty()) seen[static_cast<std::size_t>(m - members.data())] = true;
        try {
            m->member->ReadBson(m->chain.Apply(obj), r, t, ctx);
        } catch (SerialError& e) {
            e.PrependPath(name);
            e.SetContext(info.Name(), name);
            throw;
        }
    }
    // The check comes before the hooks, so they do not run on an object that lacks a required
    // member.
    if (!seen.empty()) info.CheckRequired(seen);
    info.AfterRead(obj);
}

std::shared_ptr<void> ReadClassTagged(const ClassInfo& info, BsonReader& r, ReadContext& ctx) {
    std::shared_ptr<void> obj = CreateObject(info);
    ReadClassBody(info, obj.get(), r, ctx);
    return obj;
}

const ClassInfo& RegisteredClass(const std::type_info& type) {
    const TypeEntry* e = FindType(std::type_index(type));
    if (!e || !e->ops->Class()) NotRegistered(type);
    return *e->ops->Class();
}

// Goes straight to the document body, so a class's text form does not apply at the root. The
// object is held by the shared pointer while it is filled and is released if reading throws.
std::shared_ptr<void> ReadBsonOfType(std::string_view bytes, const ClassInfo& info, ReadContext& ctx) {
    BsonReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    r.BeginRoot();
    std::shared_ptr<void> obj = CreateObject(info);
    ReadClassBody(info, obj.get(), r, ctx);
    return obj;
}

}  // namespace detail

// ---- ClassInfo ----

ClassInfo::ClassInfo(const std::type_info& type, bool polymorphic)
    : type_(type), name_(detail::DisplayName(type)), polymorphic_(polymorphic) {}

namespace {
// Member names are short: a plain loop beats a call to memcmp.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
}  // namespace

// Tries the expected position before the map and moves `hint` past the member found. With members
// x, y, z and hint 0, the name "z" is found through the map and leaves hint at 3. An unknown name
// leaves it unchanged.
const ClassInfo::Member* ClassInfo::Find(std::string_view name, std::size_t& hint) const {
    if (hint < members_.size() && SameName(members_[hint].member->Name(), name)) return &members_[hint++];
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    hint = it->second + 1;
    return &members_[it->second];
}

// Searches the bases depth first and casts at each step, since a base part can lie at another
// address than the whole object. Gives null if `target` is not among them.
void* ClassInfo::Upcast(void* obj, std::type_index target) const {
    if (type_ == target) return obj;
    for (const Base& b : bases_)
        if (void* p = b.info->Upcast(b.cast(obj), target)) return p;
    return nullptr;
}

bool ClassInfo::IsA(std::type_index target) const {
    if (type_ == target) return true;
    for (const Base& b : bases_)
        if (b.info->IsA(target)) return true;
    return false;
}

// Hooks run in the order they were added. Those of a base take their place at the AddBase call, so
// they run before hooks added after it.
void ClassInfo::AfterRead(void* obj) const {
    for (const Hook& h : afterRead_) h.fn(h.chain.Apply(obj));
}

void ClassInfo::Index(const Member& m) {
    const std::string& name = m.member->Name();
    // The size before the push is the new member's index, so the map entry has to be made first.
    // Names are shared with the bases: repeating an inherited one throws.
    if (!byName_.emplace(name, members_.size()).second)
        throw std::logic_error("Member \"" + name + "\" of " + name_ + " is described twice.");
    members_.push_back(m);
}

void ClassInfo::AddMember(std::unique_ptr<MemberBase> member) {
    const std::string& name = member->Name();
    // "$type" is the key that WriteObject uses for the tag. A NUL would end the name early,
    // because BSON keys are NUL-terminated.
    if (name.empty() || name == "$type" || name == "$values" || name.find('\0') != std::string::npos ||
        !detail::IsUtf8(name))
        throw std::logic_error("Invalid member name \"" + name + "\" in " + name_ + ".");
    // `members_` holds plain pointers, while `own_` keeps the class's own members alive. Inherited
    // entries point to members owned by the base's ClassInfo.
    Index(Member{member.get(), {}});
    own_.push_back(std::move(member));
}

namespace {
// Puts one more cast in front of a chain. If B reaches a member of A by [B to A], then C, derived
// from B, gets [C to B, B to A] with count 2.
CastChain Prefixed(CastFn first, const CastChain& rest, const std::string& className) {
    if (rest.count + 1 > static_cast<int>(CastChain{}.steps.size()))
        throw std::logic_error("Base classes of " + className + " nest too deeply.");
    CastChain c;
    c.steps[0] = first;
    for (std::uint8_t i = 0; i < rest.count; ++i) c.steps[i + 1] = rest.steps[i];
    c.count = static_cast<std::uint8_t>(rest.count + 1);
    return c;
}
}  // namespace

// Applies to the member added last, which must be the class's own: right after AddBase brought in
// members it throws. Marking the same member twice counts once.
void ClassInfo::RequireLastMember() {
    if (own_.empty() || members_.empty() || members_.back().member != own_.back().get())
        throw std::logic_error("Required() in " + name_ + " follows no member of its own.");
    if (!members_.back().required) ++requiredCount_;
    members_.back().required = true;
}

void ClassInfo::CheckRequired(const std::vector<bool>& seen) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].required && !(i < seen.size() && seen[i]))
            detail::Fail("The member \"" + members_[i].member->Name() + "\" of " + name_ + " is missing.");
}

// Copies the base's members and hooks as they are now, so the base must be fully described before
// this call. It must also outlive this class, which keeps pointers to it and its members.
void ClassInfo::AddBase(const ClassInfo& base, CastFn cast) {
    bases_.push_back({&base, cast});
    if (base.roundsNumbers_) roundsNumbers_ = true;
    requiredCount_ += base.requiredCount_;
    for (const Member& m : base.members_) Index(Member{m.member, Prefixed(cast, m.chain, name_), m.required});
    for (const Hook& h : base.afterRead_) afterRead_.push_back({h.fn, Prefixed(cast, h.chain, name_)});
}

void ClassInfo::AddAfterRead(std::function<void(void*)> hook) { afterRead_.push_back({std::move(hook), {}}); }

void ClassInfo::SetCustom(std::function<detail::OJson(const void*)> write,
                          std::function<void(void*, const detail::OJson&)> read) {
    customWrite_ = std::move(write);
    customRead_ = std::move(read);
}

// ---- Reading by runtime type ----

Any FromBson(std::string_view bytes, const std::type_info& type) {
    return detail::Guard([&] {
        const ClassInfo& info = detail::RegisteredClass(type);
        detail::ReadContext ctx;
        std::shared_ptr<void> obj = detail::ReadBsonOfType(bytes, info, ctx);
        // RegisteredClass has already thrown for an unregistered type, so the entry exists here.
        return Any(std::move(obj), FindType(std::type_index(type))->ops);
    });
}

Any FromJson(std::string_view text, const std::type_info& type) {
    return detail::Guard([&] {
        const ClassInfo& info = detail::RegisteredClass(type);
        detail::JsonDocument doc(text);
        detail::ReadContext ctx;
        std::shared_ptr<void> obj = detail::CreateObject(info);
        detail::ReadClass(info, obj.get(), doc.Root(), ctx);
        // Runs once the root has been read and before the result is built, so an error raised here
        // means no object is returned.
        doc.Finish();
        return Any(std::move(obj), FindType(std::type_index(type))->ops);
    });
}

}  // namespace engine::serial
