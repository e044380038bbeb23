# JUCE 7.0.5's LV2 client never answers a host's patch:Get. LV2 hosts send
# one when they open their generic controls (Ardour, jalv) and only then
# start listening for values; the values the plug-in reported at
# instantiation were sent before anyone listened, so those controls would
# show zeros or the file defaults and jump the sound when first touched.
# The client is compiled from a copy of its source, made here from the
# installed one (never a committed copy), that answers patch:Get by
# reporting every parameter's current value on the same run, the way it
# already reports the plug-in's own changes.
#
# The copy also reports every value on the first runs after instantiation
# and after each state restore (a session, a preset from the bundle): hosts
# run a new or restored instance once without reading its output (Ardour
# measures the latency that way), so a report sent only on the next run is
# lost to them, and their controls keep the old or zero values.
# mirelund_patch_lv2_client(target)
function(mirelund_patch_lv2_client target)
    get_target_property(module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    set(client_dir "${module_path}/juce_audio_plugin_client")
    set(client "${client_dir}/LV2/juce_LV2_Client.cpp")
    file(READ "${client}" text)

    # Two edits (kept in separate variables: the texts hold semicolons):
    # map patch:Get beside patch:Set, and answer it after each patch:Set.
    set(from1 "    X (LV2_PATCH__Set)\n")
    set(to1 "    X (LV2_PATCH__Set)\n    X (LV2_PATCH__Get)\n")
    set(from2 "            patchSetHelper.processPatchSet (event, Callback { *this });\n")
    set(to2 "${from2}
            // A host asking for the plug-in's properties gets every value on
            // this run, through the same path as the plug-in's own changes.
            if (event->body.type == patchSetHelper.mLV2_ATOM__Object
                && reinterpret_cast<const LV2_Atom_Object*> (&event->body)->body.otype == mLV2_PATCH__Get)
                for (auto* param : processor->getParameters())
                    param->sendValueChangedMessageToListeners (param->getValue());
")
    # Report every value on the next runs: after instantiation, and after a
    # restore of either kind (a program preset or a whole state).
    set(from3 "    std::atomic<bool> shouldSendStateChange { false };\n")
    set(to3 "${from3}
    // Runs left on which every value is reported (see the patch's notes).
    static constexpr int runsReportingEveryValue = 4;
    std::atomic<int> fullReportsPending { runsReportingEveryValue };
")
    set(from4 "        parameters.forEachChangedParameter ([&] (const AudioProcessorParameter& param,\n")
    set(to4 "        if (fullReportsPending.load() > 0)
        {
            fullReportsPending.fetch_sub (1);
            for (auto* param : processor->getParameters())
                param->sendValueChangedMessageToListeners (param->getValue());
        }

${from4}")
    set(from5 "            processor->setCurrentProgram (programIndex);\n")
    set(to5 "${from5}            fullReportsPending.store (runsReportingEveryValue);\n")
    set(from6 "        processor->setStateInformation (block.getData(), (int) block.getSize());\n")
    set(to6 "${from6}        fullReportsPending.store (runsReportingEveryValue);\n")
    if(text MATCHES "LV2_PATCH__Get")
        # A JUCE whose client handles patch:Get itself: nothing to patch.
        return()
    endif()
    set(patched "${text}")
    # The editor's window and the host's follow each other's size. suil (the
    # library Ardour and jalv embed X11 UIs with) lays the host's window out
    # from ui:resize and from the size hints of the UI's X window, which it
    # reads when it handles a request, and stretches the UI's window to the
    # host's allocation within those hints. JUCE's window stated neither a
    # base nor a largest size (its own hints hold only position and size),
    # and the client sized its window after telling the host, on a connection
    # not yet flushed: after a shrink the editor's window was stretched back
    # to the host's old, larger allocation. The window now takes the editor's
    # size and states it in flushed hints (base size, and for a fixed-size
    # editor also the largest size) before the host hears of it; a host asking
    # for another size is answered with the size the editor takes.
    set(from7 "        const auto bounds = getSizeToContainChild();

        if (resizeFeature == nullptr)
            return;

        if (auto* fn = resizeFeature->ui_resize)
            fn (resizeFeature->handle, bounds.getWidth(), bounds.getHeight());

        setSize (bounds.getWidth(), bounds.getHeight());
        repaint();
    }
")
    set(to7 "        const auto bounds = getSizeToContainChild();
        setSize (bounds.getWidth(), bounds.getHeight());
        publishSizeHints();
        repaint();

        if (resizeFeature != nullptr)
            if (auto* fn = resizeFeature->ui_resize)
                fn (resizeFeature->handle, bounds.getWidth(), bounds.getHeight());
    }

    // States the window's size in its X size hints, where suil looks for it,
    // and makes sure the X server has them before the host is told.
    void publishSizeHints()
    {
       #if JUCE_LINUX || JUCE_BSD
        auto* peer = getPeer();
        auto* display = XWindowSystem::getInstance()->getDisplay();

        if (peer == nullptr || display == nullptr)
            return;

        const auto scale = peer->getPlatformScaleFactor();
        const auto width = jmax (1, roundToInt (getWidth() * scale));
        const auto height = jmax (1, roundToInt (getHeight() * scale));
        auto* x11 = X11Symbols::getInstance();
        XWindowSystemUtilities::ScopedXLock xLock;

        if (auto* hints = x11->xAllocSizeHints())
        {
            hints->flags = USSize | PBaseSize;
            hints->width = hints->base_width = width;
            hints->height = hints->base_height = height;

            if (editor != nullptr && ! editor->isResizable())
            {
                hints->flags |= PMaxSize;
                hints->max_width = width;
                hints->max_height = height;
            }

            x11->xSetWMNormalHints (display, (::Window) getWindowHandle(), hints);
            x11->xFree (hints);
        }

        x11->xSync (display, False);
       #endif
    }
")
    set(from8 "        const ScopedValueSetter<bool> scope (hostRequestedResize, true);
        setSize (width, height);
        return 0;
    }
")
    set(to8 "        if (editor != nullptr && editor->isResizable())
        {
            const ScopedValueSetter<bool> scope (hostRequestedResize, true);
            setSize (width, height);
        }

        // The host hears back the size the editor took: its own, when it
        // has a fixed size.
        requestResize();
        return 0;
    }
")
    set(from9 "            const auto localArea = editor->getLocalArea (this, getLocalBounds());
            editor->setBoundsConstrained ({ localArea.getWidth(), localArea.getHeight() });
")
    set(to9 "            // A fixed-size editor keeps its size whatever the host's
            // window does; only a resizable one follows the window.
            if (editor->isResizable())
            {
                const auto localArea = editor->getLocalArea (this, getLocalBounds());
                editor->setBoundsConstrained ({ localArea.getWidth(), localArea.getHeight() });
            }
")
    # Hosts decide whether their window may be resized by the user from the
    # UI's ui:noUserResize, and Ardour looks for it without loading
    # the UI's own file (ui.ttl): only the manifest is read by then. Their
    # window then stays user-resizable, and GTK never shrinks such a window
    # when the editor gets smaller. The manifest states it as well.
    set(from10 "                  \"\\trdfs:seeAlso <ui.ttl> .\\n\"
")
    set(to10 "                  \"\\tlv2:optionalFeature \" << ([&] { return rawToUniquePtr (proc.createEditor())->isResizable(); }() ? \"ui:resize\" : \"ui:noUserResize\") << \" ;\\n\"
${from10}")
    foreach(n 1 2 3 4 5 6 7 8 9 10)
        string(FIND "${patched}" "${from${n}}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${client}: '${from${n}}' not found; the LV2 client cannot be patched")
        endif()
        string(REPLACE "${from${n}}" "${to${n}}" patched "${patched}")
    endforeach()

    set(patch_dir "${CMAKE_BINARY_DIR}/juce_lv2_client")
    file(MAKE_DIRECTORY "${patch_dir}")
    file(WRITE "${patch_dir}/juce_LV2_Client.cpp.new" "${patched}")
    file(COPY_FILE "${patch_dir}/juce_LV2_Client.cpp.new"
        "${patch_dir}/juce_audio_plugin_client_LV2.cpp" ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${client}")

    # The installed wrapper source reaches every format target through JUCE's
    # interface library (it compiles to nothing outside the LV2 build); the
    # copy replaces it in the LV2 target only.
    set_source_files_properties("${client_dir}/juce_audio_plugin_client_LV2.cpp"
        DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE "${patch_dir}/juce_audio_plugin_client_LV2.cpp")
endfunction()
