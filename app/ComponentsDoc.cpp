/*
 * Turns a component registry into one Markdown text: a fixed header, linked contents, a section
 * for each folder with tables for its types, and last the records their fields hold. componentsDoc
 * sorts the types once, and the contents and the sections both walk that order, which keeps links
 * and headings in step. Defaults are read from a newly made component through its own field table.
 * A test compares the result with the written file, so the text must not depend on the order of
 * registration.
 */
#include "app/ComponentsDoc.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/run/Run.h"

namespace {
const char* const kHeader = R"(# Components

Written from the components' field tables (each component's `describe`) by `components_doc`: edit
the tables, not this file. `cmake --build --preset release --target components-doc` writes it
again; the test `docs.components` fails while it is out of date.

Each field is of one kind:

| kind | in a scene file | playtest `expect field` | playtest `set` |
|---|---|---|---|
| scene data | set: the value the component starts with | reads it | writes it |
| runtime state | refused: the component keeps it up while it plays | reads it | writes it |
| internal | refused: what the component finds or keeps for itself | reads it | refused, a script error |

A default is what a newly made component holds (a class-wide field: what a new run holds),
written as scene data would give it (`null` is unset). A component type as a field's type (`Button`) is a reference: scene data give the path of
the object that carries it. An operation marked *sequence* runs as a timed sequence of its
component; one that has a result drops it when a binding, a message or a playtest calls it.
)";

// Sections in the order of the tree's top folders in the layer table (layers.txt, top down):
// the game's folders, then the platform's, then the tests'.
int folderRank(const std::string& folder) {
    const std::vector<std::string>& tops = reflectdetail::topFolders();
    // A folder without a slash is its own top, since `substr` then takes the whole string;
    // platform/ui gives platform. A top not in the list ranks as tops.size(), after the known
    // ones.
    const std::string top = folder.substr(0, folder.find('/'));
    return static_cast<int>(std::find(tops.begin(), tops.end(), top) - tops.begin());
}

std::string lower(std::string s) {
    // `std::tolower` is undefined for a negative value other than EOF, which a plain char can
    // hold, hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A table cell: the text as it is, with the column separator escaped.
std::string cell(const std::string& s) {
    std::string out;
    // a|b becomes a\|b. Markdown tables split a row into cells before they look at backticks, so
    // `code` needs this escape as well.
    for (char c : s) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}
std::string code(const std::string& s) { return "`" + cell(s) + "`"; }

void writeFields(std::ostringstream& out, const TypeInfo& t) {
    // A type without `create` cannot be instantiated, so its fields show a dash for the default.
    // The component lives until the table is done, inside the Run that componentsDoc holds open.
    std::unique_ptr<Component> fresh = t.create ? t.create() : nullptr;
    out << "| field | kind | type | default | help |\n|---|---|---|---|---|\n";
    for (const FieldInfo& f : t.fields) {
        std::string def = fresh ? code(f.write(*fresh).toText()) : "—";
        out << "| " << code(f.name) << " | " << kindName(f.kind) << " | " << cell(f.typeName) << " | " << def << " | "
            << cell(f.help) << " |\n";
    }
}

void writeOps(std::ostringstream& out, const TypeInfo& t) {
    out << "| operation | argument | help |\n|---|---|---|\n";
    for (const OpInfo& o : t.ops)
        out << "| " << code(o.name) << (o.startsSequence ? " *sequence*" : "") << " | "
            << (o.takesArgument ? cell(o.argumentType) : "—") << " | " << cell(o.help) << " |\n";
}

void writeRecord(std::ostringstream& out, const RecordDoc& r) {
    out << "\n### " << r.name << "\n\n| field | type | default | help |\n|---|---|---|---|\n";
    for (auto& e : r.entries)
        out << "| " << code(e.name) << " | " << cell(e.typeName) << " | " << code(e.defaultValue.toText()) << " | "
            << cell(e.help) << " |\n";
}
}  // namespace

std::string componentsDoc(const ComponentRegistry& types) {
    // Class-wide fields live in a run: the defaults are a fresh run's.
    Run run;
    // Declared after `run`, so it is destroyed first and the scope never outlasts its Run.
    Run::Scope scope(run);
    std::vector<const TypeInfo*> all;
    for (auto& name : types.names()) all.push_back(types.find(name));
    std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) {
        // Folders under one top stay together, and names sort without regard to case. The exact
        // name comes last because std::sort is not stable: two names in one folder that differ
        // only in case still get a fixed order.
        auto key = [](const TypeInfo* t) { return std::make_tuple(folderRank(t->folder), t->folder, lower(t->name), t->name); };
        return key(a) < key(b);
    });

    // Headings link by their lower-case text; a repeat of one (LevelManager, levelmanager) gets
    // "-1" added, as the usual Markdown renderers do.
    std::map<std::string, int> seen;
    std::ostringstream out;
    out << kHeader << "\nContents:\n\n";
    for (size_t i = 0; i < all.size(); ++i) {
        // The sort puts a folder's types side by side, so a change from the previous entry is
        // enough to start a new line of contents.
        bool first = i == 0 || all[i - 1]->folder != all[i]->folder;
        if (first) out << (i ? "\n" : "") << "- `" << all[i]->folder << "`: ";
        std::string anchor = lower(all[i]->name);
        // The count starts at 0: the first levelmanager keeps the plain anchor, the second gets
        // levelmanager-1, a third levelmanager-2. This holds only while the contents list the
        // types in the order their headings are written below.
        if (int n = seen[anchor]++) anchor += "-" + std::to_string(n);
        out << (first ? "" : ", ") << "[" << all[i]->name << "](#" << anchor << ")";
    }
    out << "\n";

    // Keyed by name, so a record used by several fields is written once, and the records come out
    // in name order.
    std::map<std::string, const RecordDoc*> records;
    for (size_t i = 0; i < all.size(); ++i) {
        const TypeInfo& t = *all[i];
        if (i == 0 || all[i - 1]->folder != t.folder) out << "\n## " << t.folder << "\n";
        out << "\n### " << t.name << "\n\n";
        if (t.fields.empty() && t.ops.empty()) out << "No fields and no operations.\n";
        if (!t.fields.empty()) writeFields(out, t);
        if (!t.fields.empty() && !t.ops.empty()) out << "\n";
        if (!t.ops.empty()) writeOps(out, t);
        for (auto& f : t.fields)
            if (f.record) records[f.record->name] = f.record;
    }
    if (!records.empty()) {
        out << "\n## Records\n\nPlain values that fields hold, written in scene data as `{\"field\": value, …}`.\n";
        for (auto& [name, r] : records) writeRecord(out, *r);
    }
    return out.str();
}
