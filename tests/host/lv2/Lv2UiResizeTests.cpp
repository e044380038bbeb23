#include "BareLv2Host.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <dlfcn.h>
#include <ostream>
#include <thread>
#include <vector>

// The LV2 editor embedded the way suil (Ardour's and jalv's embedding
// library) embeds an X11 UI: the host gives a parent window and a ui:resize
// feature, and lays its own window out from the sizes the UI requests and
// from the size hints on the UI's X window, which it reads while handling a
// request. The editor's size is changed through the UI's scale option, the
// host-side way to make it shrink and grow.
namespace mirelund::test
{
namespace
{
struct Size
{
    int width = 0, height = 0;
    bool operator== (const Size& other) const { return width == other.width && height == other.height; }
};

std::ostream& operator<< (std::ostream& stream, const Size& size)
{
    return stream << size.width << "x" << size.height;
}

/** The sizes an X window's size hints state (zero where a hint is absent). */
struct StatedSizes
{
    Size base, max;
};

StatedSizes readSizeHints (Display* display, Window window)
{
    XSizeHints hints {};
    long supplied = 0;
    StatedSizes stated;
    if (XGetWMNormalHints (display, window, &hints, &supplied) == 0)
        return stated;
    if ((hints.flags & PBaseSize) != 0)
        stated.base = { hints.base_width, hints.base_height };
    if ((hints.flags & PMaxSize) != 0)
        stated.max = { hints.max_width, hints.max_height };
    return stated;
}

Size geometryOf (Display* display, Window window)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
        return {};
    return { (int) width, (int) height };
}

/** One ui:resize request and what the UI's window stated when it arrived. */
struct SizeRequest
{
    Size requested;
    StatedSizes stated;
};

/** A host window with the editor's UI in it, on the test's own X connection. */
class EmbeddingHost
{
public:
    explicit EmbeddingHost (BareLv2Host& plugin)
    {
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return;
        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1600, 1200, 0, 0, 0);
        XMapWindow (display, parent);
        XSync (display, False);

        const auto library = std::string (MIRELUND_LV2_BUNDLE) + "/libMirelund.so";
        void* binary = dlopen (library.c_str(), RTLD_NOW | RTLD_NODELETE);
        auto* entry = binary != nullptr ? reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (binary, "lv2ui_descriptor")) : nullptr;
        descriptor = entry != nullptr ? entry (0) : nullptr;
        if (descriptor == nullptr)
            return;

        const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, plugin.getInstanceHandle() };
        const LV2_Feature parentFeature { LV2_UI__parent, reinterpret_cast<void*> (parent) };
        const LV2_Feature mapFeature { LV2_URID__map, plugin.getUridMap() };
        const LV2_Feature resizeFeature { LV2_UI__resize, &resize };
        const LV2_Feature* features[] = { &instanceAccess, &parentFeature, &mapFeature, &resizeFeature, nullptr };
        LV2UI_Widget widget = nullptr;
        ui = descriptor->instantiate (descriptor, MIRELUND_LV2_URI, MIRELUND_LV2_BUNDLE, &ignoreWrite, this, &widget, features);
        uiWindow = reinterpret_cast<Window> (widget);
        idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
        options = static_cast<const LV2_Options_Interface*> (descriptor->extension_data (LV2_OPTIONS__interface));
        uiResize = static_cast<const LV2UI_Resize*> (descriptor->extension_data (LV2_UI__resize));
        scaleKey = plugin.getUridMap()->map (plugin.getUridMap()->handle, LV2_UI__scaleFactor);
        floatType = plugin.getUridMap()->map (plugin.getUridMap()->handle, LV2_ATOM__Float);
    }

    ~EmbeddingHost()
    {
        if (ui != nullptr)
            descriptor->cleanup (ui);
        if (display != nullptr)
        {
            XDestroyWindow (display, parent);
            XCloseDisplay (display);
        }
    }

    bool isOpen() const { return ui != nullptr && uiWindow != 0 && idle != nullptr && options != nullptr && uiResize != nullptr; }

    /** Runs the UI's idle callback, as the host does many times a second,
        until `done` holds or a generous limit passes. */
    template <typename Check>
    ::testing::AssertionResult idleUntil (const char* what, Check&& done)
    {
        const auto start = std::chrono::steady_clock::now();
        for (;;)
        {
            const bool expired = std::chrono::steady_clock::now() - start > std::chrono::seconds (60);
            idle->idle (ui);
            if (done())
                return ::testing::AssertionSuccess();
            if (expired)
                return ::testing::AssertionFailure() << "gave up waiting for " << what;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    /** Sets the UI's scale, as a host does when its display scale changes. */
    void setScale (float scale)
    {
        const LV2_Options_Option list[] = { { LV2_OPTIONS_INSTANCE, 0, scaleKey, sizeof (float), floatType, &scale },
                                            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
        options->set (ui, list);
    }

    /** Asks the UI for a size, as a host does when the user resizes its window. */
    void askForSize (Size size) { uiResize->ui_resize (ui, size.width, size.height); }

    Size windowSize() { return geometryOf (display, uiWindow); }
    const std::vector<SizeRequest>& getRequests() const { return requests; }
    Size lastRequested() const { return requests.empty() ? Size {} : requests.back().requested; }

private:
    static void ignoreWrite (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}

    static int onResize (LV2UI_Feature_Handle handle, int width, int height)
    {
        auto& host = *static_cast<EmbeddingHost*> (handle);
        // The first request comes while the UI is still being made: its
        // window is the child the UI put into the parent.
        if (host.uiWindow == 0)
        {
            Window root = 0, parentOfChildren = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree (host.display, host.parent, &root, &parentOfChildren, &children, &count) != 0 && count > 0)
                host.uiWindow = children[count - 1];
            if (children != nullptr)
                XFree (children);
        }
        host.requests.push_back ({ { width, height }, readSizeHints (host.display, host.uiWindow) });
        return 0;
    }

    Display* display = nullptr;
    Window parent = 0, uiWindow = 0;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    const LV2_Options_Interface* options = nullptr;
    const LV2UI_Resize* uiResize = nullptr;
    LV2UI_Resize resize { this, &EmbeddingHost::onResize };
    LV2_URID scaleKey = 0, floatType = 0;
    std::vector<SizeRequest> requests;
};

class Lv2UiSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (plugin.isRunning());
        ASSERT_TRUE (host.isOpen()) << "needs an X display (run under Xvfb as the README shows)";
        ASSERT_TRUE (host.idleUntil ("the editor's first size request", [&] { return ! host.getRequests().empty(); }));
        initial = host.lastRequested();
        ASSERT_GT (initial.width, 100);
        ASSERT_GT (initial.height, 100);
    }

    BareLv2Host plugin { MIRELUND_LV2_BUNDLE, MIRELUND_LV2_URI, 48000.0, 512 };
    EmbeddingHost host { plugin };
    Size initial;
};

Size scaled (Size size, float scale)
{
    return { (int) std::lround ((float) size.width * scale), (int) std::lround ((float) size.height * scale) };
}

bool within (Size a, Size b, int tolerance)
{
    return std::abs (a.width - b.width) <= tolerance && std::abs (a.height - b.height) <= tolerance;
}

TEST_F (Lv2UiSize, ShrinkingAndGrowingReachTheHostWithHintsOfTheNewSize)
{
    // Each step's expected size within a pixel: the editor rounds its scaled size.
    for (const float scale : { 0.8f, 0.6f, 1.0f })
    {
        const auto expected = scaled (initial, scale);
        host.setScale (scale);
        ASSERT_TRUE (host.idleUntil ("a size request near the scaled size",
                                     [&] { return within (host.lastRequested(), expected, 1); }))
            << "scale " << scale << ": last request " << host.lastRequested() << ", expected " << expected;
        const auto requested = host.lastRequested();
        EXPECT_TRUE (host.idleUntil ("the UI's window to take the requested size", [&] { return host.windowSize() == requested; }))
            << "scale " << scale << ": window " << host.windowSize() << ", requested " << requested;
    }
    // Every request found the UI's window already stating that size, so a
    // host that lays out from the hints gets the same size as requested.
    for (const auto& request : host.getRequests())
    {
        EXPECT_EQ (request.stated.base, request.requested);
        EXPECT_EQ (request.stated.max, request.requested);
    }
}

TEST_F (Lv2UiSize, HostAskingAnotherSizeHearsTheEditorsOwn)
{
    const Size asks[] = { { initial.width + 120, initial.height + 80 }, { initial.width / 2, initial.height / 2 } };
    for (const auto& ask : asks)
    {
        const auto before = host.getRequests().size();
        host.askForSize (ask);
        ASSERT_TRUE (host.idleUntil ("an answer to the host's size", [&] { return host.getRequests().size() > before; }))
            << "asked " << ask;
        EXPECT_EQ (host.lastRequested(), initial) << "asked " << ask;
        EXPECT_TRUE (host.idleUntil ("the UI's window to keep the editor's size", [&] { return host.windowSize() == initial; }))
            << "asked " << ask << ": window " << host.windowSize();
    }
}
// Ardour decides whether the user may resize its window from the UI's
// ui:noUserResize, asked of lilv exactly like this (jalv has the same code),
// without loading the UI's own file first. Found, their window follows the editor's size both
// ways; missing, a GTK window never shrinks.
TEST (Lv2UiDescription, HostsFindTheFixedSizeEditorWithoutLoadingTheUiFile)
{
    LilvWorld* world = lilv_world_new();
    LilvNode* bundle = lilv_new_file_uri (world, nullptr, MIRELUND_LV2_BUNDLE "/");
    lilv_world_load_bundle (world, bundle);
    LilvNode* pluginUri = lilv_new_uri (world, MIRELUND_LV2_URI);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginUri);
    ASSERT_NE (plugin, nullptr);

    LilvUIs* uis = lilv_plugin_get_uis (plugin);
    ASSERT_EQ (lilv_uis_size (uis), 1u);
    const LilvUI* ui = lilv_uis_get (uis, lilv_uis_begin (uis));
    LilvNode* optionalFeature = lilv_new_uri (world, LV2_CORE__optionalFeature);
    LilvNode* noUserResize = lilv_new_uri (world, LV2_UI__noUserResize);
    LilvNodes* found = lilv_world_find_nodes (world, lilv_ui_get_uri (ui), optionalFeature, noUserResize);
    EXPECT_NE (found, nullptr) << "ui:noUserResize is not stated where hosts look for it";

    lilv_nodes_free (found);
    lilv_node_free (noUserResize);
    lilv_node_free (optionalFeature);
    lilv_uis_free (uis);
    lilv_node_free (pluginUri);
    lilv_node_free (bundle);
    lilv_world_free (world);
}
} // namespace
} // namespace mirelund::test
