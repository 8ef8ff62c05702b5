/*
 * Turns XML files into trees of nodes that are not yet live, for templates and for scenes. A
 * FileLoader parses one file, builds its nodes and notes each reference to another node as
 * pending; once the whole tree stands, Resolve swaps the pending entries for object ids. A node
 * with a base starts as a copy of a template, which Content::Template loads on first use and
 * caches, so one load can set off others. The source, the cache and the list of problems live in
 * one shared State; Check sets the cache and the list aside for its own run and then puts them
 * back.
 */
#include "engine/scene/Content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

// Stands for a reference that still waits for its path; no live object ever has this generation.
constexpr std::uint32_t PENDING_REFERENCE = 0xFFFF'FFFFu;
constexpr std::string_view COMPONENT_ATTRIBUTES[] = {"index", "enabled"};

// Names in `loading` are templates being built right now, which is how a template that inherits
// from itself is caught. `problems` is set only while Check runs; otherwise errors just go to the
// log.
struct State {
    std::optional<Content::Source> source;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> templates; // null: failed
    std::optional<std::map<std::string, std::string, std::less<>>> templateFiles;
    std::set<std::string, std::less<>> loading;
    std::vector<std::string>* problems = nullptr;
};

State& ContentState() {
    static State state;
    return state;
}

// Falls back to the resources source on first use, so content can be loaded without a call to
// SetSource.
const Content::Source& CurrentSource() {
    auto& state = ContentState();
    if (!state.source) state.source = Content::ResourcesSource();
    return *state.source;
}

void Report(std::string line) {
    LogError("{}", line);
    if (auto* problems = ContentState().problems) problems->push_back(std::move(line));
}

// Reads one file into nodes that are not yet live.
class FileLoader final : public ContentContext {
public:
    explicit FileLoader(std::string file) : file(std::move(file)) {}

    /// False when the file is missing or not well-formed XML.
    bool Open() {
        auto text = CurrentSource().read(file);
        if (!text) {
            line = 0;
            Error("the file is missing");
            return false;
        }
        buffer = std::move(*text);
        // load_buffer parses a copy, so `buffer` keeps the text as read and LineOf can count lines
        // in it for as long as the loader lives.
        const auto result = document.load_buffer(buffer.data(), buffer.size());
        if (!result) {
            line = parse::LineAt(buffer, result.offset);
            Error(fmt::format("malformed XML: {}", result.description()));
            return false;
        }
        return true;
    }

    pugi::xml_node RootElement() const { return document.document_element(); }

    // The element is applied on top of a copy of its base, if it has one. An unknown base is
    // reported and an empty node takes its place, so loading goes on and later errors in the file
    // are found too. The result is never null.
    std::unique_ptr<Node> BuildNode(const pugi::xml_node& element, std::string_view defaultName = "Node") {
        line = LineOf(element);
        std::unique_ptr<Node> node;
        const bool inherited = !element.attribute("base").empty();
        if (inherited) {
            const std::string base = element.attribute("base").value();
            const Node* prototype = Content::Template(base);
            line = LineOf(element);
            if (prototype)
                node = detail::CopyTree(*prototype);
            else
                Error(fmt::format("unknown template '{}'", base));
        }
        if (!node) node = std::make_unique<Node>(std::string(defaultName));
        Apply(element, *node, inherited);
        return node;
    }

    /// Resolves every reference of the trees built from this file.
    void Resolve(std::vector<Node*> builtRoots, Node* templateRootNode) {
        // In a scene templateRoot is null, which makes FindNode match the first part of a path
        // against these roots. They are all set before the walk, so a reference may point to a
        // later root.
        roots = std::move(builtRoots);
        templateRoot = templateRootNode;
        struct Resolver final : RefVisitor {
            FileLoader& loader;
            explicit Resolver(FileLoader& loader) : loader(loader) {}
            void Visit(ObjectId& id, const RefTarget& target) override {
                // Ids copied in from a template were settled when that template was loaded and are
                // left as they are. Only placeholders made by Reference carry the pending
                // generation, with the slot as an index into `pending`.
                if (id.generation != PENDING_REFERENCE) return;
                id = id.slot < loader.pending.size() ? loader.ResolveOne(loader.pending[id.slot], target) : ObjectId{};
            }
        } resolver(*this);
        auto walk = [&resolver](auto& self, Node& node) -> void {
            for (const auto& component : node.Components()) {
                const TypeInfo* type = component->Type();
                if (!type || component->IsDestroyed()) continue;
                detail::VisitFields(*type, type->Self(*component), resolver);
            }
            for (const auto& child : node.Children()) self(self, *child);
        };
        for (Node* root : roots) walk(walk, *root);
    }

    void Error(std::string_view message) override { Report(fmt::format("{}:{}: {}", file, line, message)); }

    // The target may not be built yet, so the path is only noted, with its line, and a placeholder
    // is returned. Example: "Hud/Score:Label" as the first reference of a file gives the path
    // "Hud/Score", the type name "Label" and the id {0, PENDING_REFERENCE}. Without a colon the
    // type name stays empty.
    ObjectId Reference(std::string_view path, const RefTarget&) override {
        Pending entry;
        const auto colon = path.find(':');
        entry.path = std::string(parse::Trim(path.substr(0, colon)));
        if (colon != std::string_view::npos) entry.typeName = std::string(parse::Trim(path.substr(colon + 1)));
        entry.line = line;
        pending.push_back(std::move(entry));
        return {static_cast<std::uint32_t>(pending.size() - 1), PENDING_REFERENCE};
    }

    Node* CurrentNode() override { return current; }
    int Line() const override { return line; }
    void SetLine(int value) override { line = value; }
    int LineOf(const pugi::xml_node& element) const override { return parse::LineAt(buffer, element.offset_debug()); }

private:
    struct Pending {
        std::string path;
        std::string typeName;
        int line = 0;
    };

    // In a template "." is the root itself and other paths start below it; in a scene the first
    // part names a root. For "Hud/Panel/Title" the root "Hud" is looked up, then "Panel/Title"
    // from there. The first root of that name decides, even if the rest of the path is not found
    // under it.
    Node* FindNode(std::string_view path) const {
        if (templateRoot) return path == "." ? templateRoot : templateRoot->FindChild(path);
        const auto slash = path.find('/');
        const auto first = path.substr(0, slash);
        for (Node* root : roots)
            if (root->Name() == first)
                return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
        return nullptr;
    }

    // Gives an empty id, after reporting, when the node, the type or a fitting component is
    // missing. A written type name takes the first component that is of that type; without one
    // `target.pick` chooses. Either way `target.fits` has the last word, since a named component
    // may be one the field cannot hold.
    ObjectId ResolveOne(const Pending& entry, const RefTarget& target) {
        line = entry.line;
        Node* node = FindNode(entry.path);
        if (!node) {
            Error(fmt::format("no node '@{}'", entry.path));
            return {};
        }
        Object* found = nullptr;
        if (!entry.typeName.empty()) {
            const TypeInfo* type = TypeInfo::Find(entry.typeName);
            if (!type) {
                Error(fmt::format("unknown component '{}' in '@{}:{}'", entry.typeName, entry.path, entry.typeName));
                return {};
            }
            for (const auto& component : node->Components())
                if (component->Type() && component->Type()->IsA(*type)) {
                    found = component.get();
                    break;
                }
        } else {
            found = target.pick(*node);
        }
        if (!found || !target.fits(*found)) {
            Error(fmt::format("'@{}{}{}' has no component that this field can hold", entry.path,
                              entry.typeName.empty() ? "" : ":", entry.typeName));
            return {};
        }
        return found->Id();
    }

    // Accepts only the word counts listed in `counts`; components without a word keep `fill`. So a
    // position "3 4" gives (3, 4, 0) and a scale "2 3" gives (2, 3, 1).
    template <typename V>
    std::optional<V> Numbers(std::string_view text, std::initializer_list<std::size_t> counts, V fill) {
        const auto words = parse::Words(text);
        if (std::find(counts.begin(), counts.end(), words.size()) == counts.end()) return std::nullopt;
        V value = fill;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto number = parse::Number<float>(words[i]);
            if (!number) return std::nullopt;
            value[static_cast<int>(i)] = *number;
        }
        // A single number goes to every component: the scale "2" gives (2, 2, 2).
        if (words.size() == 1) value = V(*parse::Number<float>(words[0]));
        return value;
    }

    // Returns false only for a name that is no node attribute, which Apply then offers to the
    // components. A bad value is reported and still counts as handled, leaving the node's former
    // value in place. `base` is accepted without effect, because it is BuildNode that acts on it.
    bool ApplyNodeAttribute(Node& node, std::string_view name, std::string_view value) {
        if (name == "name") {
            node.SetName(std::string(value));
        } else if (name == "tag") {
            node.SetTag(std::string(value));
        } else if (name == "layer") {
            if (auto layer = Layers::Find(value))
                node.SetLayer(*layer);
            else
                Error(fmt::format("unknown layer '{}'", value));
        } else if (name == "active") {
            if (auto active = parse::Bool(value))
                node.SetActive(*active);
            else
                Error(fmt::format("'{}' is not true or false", value));
        } else if (name == "position") {
            if (auto position = Numbers<glm::vec3>(value, {2, 3}, glm::vec3(0)))
                node.SetLocalPosition(*position);
            else
                Error(fmt::format("position '{}' is not \"x y\" or \"x y z\"", value));
        } else if (name == "rotation") {
            const auto words = parse::Words(value);
            // One number is a turn about z alone: "90" gives (0, 0, 90).
            if (words.size() == 1 && parse::Number<float>(words[0]))
                node.SetLocalEulerAngles({0, 0, *parse::Number<float>(words[0])});
            else if (auto degrees = Numbers<glm::vec3>(value, {3}, glm::vec3(0)))
                node.SetLocalEulerAngles(*degrees);
            else
                Error(fmt::format("rotation '{}' is not \"x y z\" degrees", value));
        } else if (name == "scale") {
            if (auto scale = Numbers<glm::vec3>(value, {1, 2, 3}, glm::vec3(1)))
                node.SetLocalScale(*scale);
            else
                Error(fmt::format("scale '{}' is not \"s\", \"x y\" or \"x y z\"", value));
        } else if (name == "base") {
        } else {
            return false;
        }
        return true;
    }

    // Works in a fixed order: node attributes, then child elements, then the attributes that are
    // not the node's own. The last must wait, since the components that may take them can be added
    // by the child elements. `current` is saved and put back because children are applied by
    // recursion.
    void Apply(const pugi::xml_node& element, Node& node, bool inherited) {
        Node* const outer = current;
        current = &node;
        line = LineOf(element);
        std::vector<pugi::xml_attribute> claimed;
        for (const auto& attribute : element.attributes())
            if (!ApplyNodeAttribute(node, attribute.name(), attribute.value())) claimed.push_back(attribute);
        // Only children that came from the base can be overridden; two new children may share a name.
        const std::size_t inheritedChildren = inherited ? node.ChildCount() : 0;
        for (auto child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            line = LineOf(child);
            const std::string_view tag = child.name();
            if (tag == "Node") {
                const std::string_view childName = child.attribute("name").value();
                Node* existing = nullptr;
                // The search stops at the first inherited child of that name, so two elements with
                // the same name both change that one child.
                for (std::size_t i = 0; i < inheritedChildren && !existing; ++i)
                    if (node.Child(i)->Name() == childName) existing = node.Child(i);
                if (existing) {
                    if (!child.attribute("base").empty())
                        Error(fmt::format("'{}' is inherited; its base cannot change", childName));
                    // Passing true lets the children of this child be overridden by name as well.
                    Apply(child, *existing, true);
                } else {
                    detail::SceneAccess::AddChildRaw(node, BuildNode(child));
                }
                current = &node;
            } else {
                ApplyComponent(child, node);
            }
        }
        line = LineOf(element);
        for (const auto& attribute : claimed) ApplyClaimed(node, attribute);
        current = outer;
    }

    // Changes an existing component or adds a new one. `index`, 0 when not written, counts the
    // node's components of exactly this type. With two present, 0 and 1 change them, 2 adds a
    // third and 3 is an error. A second component of a type therefore needs index 1; without it
    // the element changes the first.
    void ApplyComponent(const pugi::xml_node& element, Node& node) {
        const TypeInfo* type = TypeInfo::Find(element.name());
        if (!type || !type->IsComponent()) {
            Error(fmt::format("unknown component '{}'", element.name()));
            return;
        }
        std::size_t index = 0;
        if (const auto attribute = element.attribute("index")) {
            const auto number = parse::Number<std::size_t>(attribute.value());
            if (!number) {
                Error(fmt::format("index '{}' is not a number", attribute.value()));
                return;
            }
            index = *number;
        }
        std::vector<Component*> same;
        for (const auto& component : node.Components())
            if (component->Type() == type && !component->IsDestroyed()) same.push_back(component.get());
        Component* target = index < same.size() ? same[index] : nullptr;
        if (!target) {
            if (index > same.size()) {
                Error(
                    fmt::format("'{}' has {} {}; there is no index {}", node.Name(), same.size(), type->Name(), index));
                return;
            }
            auto made = type->Create();
            if (!made) {
                Error(fmt::format("{} is abstract and cannot be added", type->Name()));
                return;
            }
            target = made.get();
            detail::SceneAccess::AdoptRaw(node, std::move(made));
        }
        if (const auto enabled = element.attribute("enabled")) {
            // Set directly rather than through SetEnabled, which would call Refresh on a node that
            // is not live yet.
            if (auto value = parse::Bool(enabled.value()))
                detail::SceneAccess::Enabled(*target) = *value;
            else
                Error(fmt::format("'{}' is not true or false", enabled.value()));
        }
        detail::ParseFields(*type, type->Self(*target), element, *this, COMPONENT_ATTRIBUTES);
    }

    // The attribute goes to the first component, in the node's order, that has a field of that
    // name marked as a node attribute; later ones with such a field do not get it.
    void ApplyClaimed(Node& node, const pugi::xml_attribute& attribute) {
        for (const auto& component : node.Components()) {
            const TypeInfo* type = component->Type();
            if (!type) continue;
            const FieldInfo* field = type->FindField(attribute.name());
            if (field && field->nodeAttribute) {
                field->parseText(type->Self(*component), attribute.value(), *this);
                return;
            }
        }
        Error(fmt::format("unknown attribute '{}' on a node", attribute.name()));
    }

    std::string file;
    std::string buffer;
    pugi::xml_document document;
    int line = 1;
    Node* current = nullptr;
    std::vector<Pending> pending;
    std::vector<Node*> roots;
    Node* templateRoot = nullptr;
};

// Maps a template's name, which is its file name without folder or extension, to its path. The map
// is built once and kept until the templates are forgotten. Folders do not set names apart:
// "templates/a/Door.xml" and "templates/b/Door.xml" are both "Door", and the one listed first
// stays.
const std::map<std::string, std::string, std::less<>>& TemplateFiles() {
    auto& state = ContentState();
    if (!state.templateFiles) {
        state.templateFiles.emplace();
        for (const auto& path : CurrentSource().list("templates", ".xml")) {
            const std::string name = std::filesystem::path(path).stem().string();
            if (!state.templateFiles->emplace(name, path).second)
                Report(fmt::format("{}:0: a second template named '{}' (the first is {})", path, name,
                                   state.templateFiles->at(name)));
        }
    }
    return *state.templateFiles;
}

// Null when the file cannot be parsed or has the wrong root element; other errors are reported and
// still give a tree. The file name decides: a different `name` attribute is reported and then
// overwritten.
std::unique_ptr<Node> LoadTemplate(const std::string& name, const std::string& file) {
    FileLoader loader(file);
    if (!loader.Open()) return nullptr;
    const auto element = loader.RootElement();
    if (std::string_view(element.name()) != "Template") {
        loader.SetLine(loader.LineOf(element));
        loader.Error(fmt::format("the root element is <{}>, not <Template>", element.name()));
        return nullptr;
    }
    if (const auto written = element.attribute("name"); written && name != written.value()) {
        loader.SetLine(loader.LineOf(element));
        loader.Error(fmt::format("the template is named '{}' but its file '{}'", written.value(), name));
    }
    auto root = loader.BuildNode(element, name);
    root->SetName(name);
    // Resolved before the template is cached, so that copies carry no placeholders, whose slots
    // would mean nothing to another file's loader.
    loader.Resolve({root.get()}, root.get());
    return root;
}

} // namespace

Content::Source Content::FolderSource(std::string folder) {
    Source source;
    source.read = [folder](const std::string& path) -> std::optional<std::string> {
        std::ifstream stream(std::filesystem::path(folder) / path, std::ios::binary);
        if (!stream) return std::nullopt;
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    };
    source.list = [folder](const std::string& sub, const std::string& extension) {
        std::vector<std::string> paths;
        std::error_code error;
        const auto root = std::filesystem::path(folder);
        // The iterator takes an error code, so a missing folder gives an empty list rather than an
        // exception.
        for (auto it = std::filesystem::recursive_directory_iterator(root / sub, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file() && it->path().extension() == extension)
                paths.push_back(std::filesystem::relative(it->path(), root).generic_string());
        // Directory order is unspecified; sorting keeps the choice between two templates of one
        // name the same on each run.
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    return source;
}

Content::Source Content::ResourcesSource() {
    Source source;
    source.read = [](const std::string& path) { return resources::ReadText(path, true); };
    source.list = [](const std::string& folder, const std::string& extension) {
        return resources::ListRecursive(folder, extension);
    };
    return source;
}

void Content::SetSource(Source source) {
    ForgetTemplates();
    ContentState().source = std::move(source);
}

// Frees the cached trees, so pointers handed out by Template must not be used after this. The next
// load lists the files again.
void Content::ForgetTemplates() {
    auto& state = ContentState();
    state.templates.clear();
    state.templateFiles.reset();
}

// Drops one cached tree, or a remembered failure, so that the next request reads the file again.
// The list of files stays as it is.
void Content::ForgetTemplate(std::string_view name) {
    auto& state = ContentState();
    if (const auto found = state.templates.find(name); found != state.templates.end()) state.templates.erase(found);
}

// The tree belongs to the cache. A failed load is stored as null, so its file is not read again
// and its errors are not repeated. An unknown name is neither reported nor stored here; BuildNode
// reports it with the line that asked.
const Node* Content::Template(std::string_view name) {
    auto& state = ContentState();
    if (const auto found = state.templates.find(name); found != state.templates.end()) return found->second.get();
    const auto& files = TemplateFiles();
    const auto file = files.find(name);
    if (file == files.end()) return nullptr;
    // Example: A has base B and B has base A. Loading A loads B, which asks for A while that is
    // still in `loading`; B gets null here and is built without its base instead of recursing
    // without end.
    if (state.loading.contains(name)) {
        Report(fmt::format("{}:0: the template '{}' inherits from itself", file->second, name));
        return nullptr;
    }
    const std::string key(name);
    state.loading.insert(key);
    auto root = LoadTemplate(key, file->second);
    state.loading.erase(key);
    return state.templates.insert_or_assign(key, std::move(root)).first->second.get();
}

/// A scene's file, read and parsed, waiting to be built.
class SceneFile {
public:
    explicit SceneFile(std::string file) : loader(std::move(file)) {}
    FileLoader loader;
};

// Stops before any node is made; BuildScene does that from the result. Null, with the problem
// reported, when the file cannot be parsed or is not a scene.
std::shared_ptr<SceneFile> Content::ReadScene(std::string_view name) {
    auto file = std::make_shared<SceneFile>(fmt::format("scenes/{}.xml", name));
    FileLoader& loader = file->loader;
    if (!loader.Open()) return nullptr;
    const auto element = loader.RootElement();
    if (std::string_view(element.name()) != "Scene") {
        loader.SetLine(loader.LineOf(element));
        loader.Error(fmt::format("the root element is <{}>, not <Scene>", element.name()));
        return nullptr;
    }
    return file;
}

// An element other than Node is reported and skipped, and the rest of the scene is still built.
// References wait until the last root is there.
std::vector<std::unique_ptr<Node>> Content::BuildScene(SceneFile& file) {
    FileLoader& loader = file.loader;
    std::vector<std::unique_ptr<Node>> roots;
    for (auto child = loader.RootElement().first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "Node") {
            loader.SetLine(loader.LineOf(child));
            loader.Error(fmt::format("a scene holds <Node> elements, not <{}>", child.name()));
            continue;
        }
        roots.push_back(loader.BuildNode(child));
    }
    std::vector<Node*> built;
    for (auto& root : roots) built.push_back(root.get());
    loader.Resolve(std::move(built), nullptr);
    return roots;
}

// No value means that the file could not be read as a scene; a scene without nodes gives an empty
// list instead.
std::optional<std::vector<std::unique_ptr<Node>>> Content::BuildScene(std::string_view name) {
    const auto file = ReadScene(name);
    if (!file) return std::nullopt;
    return BuildScene(*file);
}

// Loads templates and scenes only for the errors they report; the trees built on the way are
// thrown away.
std::vector<std::string> Content::Check() {
    auto& state = ContentState();
    std::vector<std::string> problems;
    auto* const outer = std::exchange(state.problems, &problems);
    // A check reads every file afresh, and leaves the templates in use alone.
    auto templates = std::exchange(state.templates, {});
    auto files = std::exchange(state.templateFiles, std::nullopt);
    for (const auto& [name, file] : TemplateFiles()) Template(name);
    for (const auto& path : CurrentSource().list("scenes", ".xml"))
        BuildScene(std::filesystem::path(path).stem().string());
    // Moving the map back keeps its trees where they were, so pointers taken from Template before
    // the check still hold.
    state.templates = std::move(templates);
    state.templateFiles = std::move(files);
    state.problems = outer;
    return problems;
}

} // namespace engine
