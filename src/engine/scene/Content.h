// Scenes and templates from XML: `content/scenes/<Name>.xml` with root <Scene>, and
// `content/templates/**/<Name>.xml` with root <Template name="Name" base="OtherTemplate">.
//
//     <Template name="DialogLives" base="Panel">
//       <DialogLives countdown="@Body/Countdown" buttonBuy="@Buy"/>
//       <Node name="Buy" base="GreenButton" anchor="0.5 0" position="0 20">
//         <Button onClick="DialogLives.OnBuyClick"/>
//       </Node>
//     </Template>
//
// A <Node> has the attributes name, tag, layer (a name of Layers or a number), active, position ("x y" or
// "x y z"), rotation (Euler degrees "x y z", or one number about z) and scale ("s", "x y" or "x y z"); any other
// attribute must be claimed by a component on the node (Description::NodeAttribute). Other child elements are
// components by registered type name, whose attributes are fields; `enabled="false"` disables one.
//
// A node with `base` starts as a copy of that template, and its children override: a component element whose
// type the node already has sets fields on it (`index="1"` picks the second of that type; an index equal to the
// count adds one), and a <Node> whose name matches an inherited child overrides that child; anything else is
// added. References "@Path" are relative to the template's root ("@." is the root itself) or, in a scene, start at
// a root's name; "@Path:Type" picks a component. They are resolved once the whole file is built.
//
// Every problem is one error line "file:line: message", and the rest of the file still loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class SceneFile;

class Content {
public:
    /// Where content files come from: text by relative path, and the files below a folder that end in an
    /// extension (paths from the content root, sorted).
    struct Source {
        std::function<std::optional<std::string>(const std::string& path)> read;
        std::function<std::vector<std::string>(const std::string& folder, const std::string& extension)> list;
    };

    /// Replaces the source and forgets every template read so far.
    static void SetSource(Source source);
    /// The files of a folder on disk (tools and tests).
    static Source FolderSource(std::string folder);
    /// The mounted content and packages, through engine::resources: the source until another is set.
    static Source ResourcesSource();

    /// Loads every scene and template and returns each problem as "file:line: message" (also logged).
    static std::vector<std::string> Check();

    /// A template's tree, read on first use and kept; null (logged) when it is unknown or malformed.
    static const Node* Template(std::string_view name);
    static void ForgetTemplates();
    /// Lets one template go, so that it is read again on its next use; references into it read null.
    static void ForgetTemplate(std::string_view name);

    /// A scene file built into root nodes that are not yet live; nothing when the file is missing or malformed.
    static std::optional<std::vector<std::unique_ptr<Node>>> BuildScene(std::string_view name);
    /// The same in two steps: the file read and checked to be a scene (null, logged, when it is missing or
    /// malformed), and later built. A scene that replaces another is read first, so that the one it replaces is
    /// torn down only for a scene that will come.
    static std::shared_ptr<SceneFile> ReadScene(std::string_view name);
    static std::vector<std::unique_ptr<Node>> BuildScene(SceneFile& file);
};

} // namespace engine
