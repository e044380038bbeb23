#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

class ParameterManager;

/** The resource provider of the GUI and the directory of the components
    built from its layout.

    A concrete skin (PackageSkin) serves images, texts, layouts and fonts by
    resource name. The component factory (createComponent) turns layout nodes
    into components and registers each under its "name" attribute, so that
    the editor can find "Settings", "PresetName" or a knob after the tree is
    built. The directory does not own the components: they belong to their
    parents, and the pointers stay valid as long as that tree lives.

    Not thread-safe: one thread at a time (the editor's loading thread while
    it holds the message lock, then the message thread). */
class Skin
{
public:
    /** The manager controls resolve parameter names through; may be null. */
    explicit Skin (ParameterManager* parameterManager);
    virtual ~Skin();

    /** The image of a resource, or a null image when it is absent or cannot be decoded. */
    virtual juce::Image getImage (const juce::String& name) = 0;
    /** True when a resource of that name exists, compared ignoring case. */
    virtual bool hasResource (const juce::String& name) = 0;
    /** The whole resource as text, or the empty text when it is absent. */
    virtual juce::String loadText (const juce::String& name) = 0;
    /** The named layout as a tree, or an invalid tree when it is refused. */
    virtual juce::ValueTree loadLayout (const juce::String& name) = 0;
    /** Appends the whole resource to destination; nothing when it is absent. */
    virtual void readResource (const juce::String& name, juce::MemoryBlock& destination) = 0;
    /** Called once for every component the factory creates; nothing by default. */
    virtual void componentCreated (juce::Component* component);

    /** Builds the layout's first "Panel" after checking its GUI format
        version; an empty name takes the package's first layout. The caller
        owns the result; null when the layout is missing or refused
        (getLastError says why a version was refused). */
    juce::Component* createEditorPanel (const juce::String& layoutName = {});

    /** The component factory: one component for one layout node (the caller
        owns it), registered in the directory; null for unknown node types. */
    juce::Component* createComponent (const juce::ValueTree& node);

    /** The component registered under the name, or null. */
    juce::Component* findComponent (const juce::String& name) const;
    /** The registered component cast to the requested class, or null when the
        name is absent or the component is of another class. */
    template <typename T>
    T* getComponent (const juce::String& name) const
    {
        return dynamic_cast<T*> (findComponent (name));
    }
    /** Registers a component under a name unless the name or the component is
        already registered (the first wins), then reports it through
        componentCreated. The factory does this for every component. */
    void registerComponent (juce::Component* component, const juce::String& name);
    /** Empties the directory (the components are not touched). */
    void clearComponents();
    /** Number of names in the directory. */
    int getNumRegisteredComponents() const { return components.size(); }

    /** The font of a resource, cached by name ignoring case; null when the
        resource is absent or is not a usable font. */
    juce::Typeface::Ptr getTypeface (const juce::String& name);

    const juce::String& getLastError() const noexcept { return lastError; }
    ParameterManager* getParameterManager() const noexcept { return parameterManager; }
    const juce::String& getApplication() const noexcept { return application; }
    int getGuiVersion() const noexcept { return guiVersion; }
    const juce::Uuid& getId() const noexcept { return id; }

    /** Guards layouts that include themselves or explode into copies: an
        include may only build while this is true, between enterInclude and
        leaveInclude. */
    bool enterInclude();
    void leaveInclude();
    /** Deepest chain of includes built inside one another. */
    static constexpr int maxIncludeDepth = 8;
    /** Most components one createEditorPanel call builds. */
    static constexpr int maxComponentsPerLayout = 20000;

    /** Most pixels of all images one skin decodes together (256 MB as
        ARGB): each image has its own limit, and a small package naming many
        large images must not add them up to gigabytes. */
    static constexpr juce::int64 maxDecodedPixels = 64 * 1024 * 1024;
    /** Most bytes of included layout text one createEditorPanel call parses:
        a layout that includes a large document many times costs its text each
        time, however few components it builds. */
    static constexpr juce::int64 maxIncludedLayoutBytes = 16 * 1024 * 1024;
    /** Why a skin over one of its budgets is refused. */
    static constexpr const char* tooLargeError = "Skin is too large.";

    /** Counts an included layout's text against the panel's parse budget
        before it is parsed; false (and the panel refused) once over it. */
    bool chargeIncludedLayout (juce::int64 numBytes);

protected:
    /** For derived skins that explain a refusal. */
    void setLastError (const juce::String& error) { lastError = error; }
    /** For derived skins, before an image is decoded: counts its pixels
        against maxDecodedPixels; false (and the skin refused) once over it. */
    bool chargeDecodedPixels (juce::int64 numPixels);

private:
    juce::HashMap<juce::String, juce::Component*> components { 101 };
    ParameterManager* parameterManager = nullptr;
    std::vector<std::pair<juce::String, juce::Typeface::Ptr>> typefaces;
    juce::String lastError;
    juce::String application;
    int guiVersion = 0;
    juce::Uuid id;
    int includeDepth = 0;
    int componentsBuilt = 0;
    juce::int64 decodedPixels = 0;
    juce::int64 includedLayoutBytes = 0;
    bool imagesOverBudget = false;
    bool layoutOverBudget = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Skin)
};
