// The base of every window: the instance (members, living as long as the object) and the loaded
// state (the controls), built on first show or first control access and torn down on unload.
#pragma once

#include "platform/ui/FormRegistry.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QEventLoop;
class QMainWindow;
class QPushButton;

namespace ui {

class ControlBase;

class Form : public QDialog
{
    Q_OBJECT

public:
    // Dialog: the controls lie in a plain widget. MainWindow: they lie in an embedded QMainWindow,
    // for a menu bar, a status bar and a central widget.
    enum class Frame { Dialog, MainWindow };

    explicit Form(Frame frame = Frame::Dialog);
    ~Form() override;

    // Loaded: the controls exist and Form_Load has run (or is running).
    bool isLoaded() const;
    // Builds the controls in their design state and runs Form_Load; nothing when already loaded.
    void load();
    // Runs Form_Unload, which may cancel (then false); otherwise hides the window, ends its modal
    // session and drops its controls. Inside one of the window's own handlers the controls stay
    // until that handler returns.
    bool unload();
    // Unloads without running Form_Unload: for clean-up after a failed test and for destruction.
    void forceUnload();

    // Shown through showModal and not yet unloaded (hidden or not).
    bool isModalSession() const;
    // Loaded, visible and not modal.
    bool isOpenModeless() const;
    // When the window is open modeless: raises and activates it and returns true. A caller that would
    // fill and show the window calls this first and stops when it answers true.
    bool bringForwardIfOpen();

    // With key preview on, Form_KeyDown and Form_KeyPress see every key before the control with the focus.
    void setKeyPreview(bool on);
    bool keyPreview() const;

    // Enter that no control of the window took clicks this button (shown as the default button).
    // Set from setupUi: it lasts while the controls do.
    void setDefaultButton(QPushButton *button);
    // Esc that no control of the window took closes the window as its close box does (lists, pickers,
    // dialogs and viewers; never a window whose entries Esc would throw away unasked).
    void setEscapeCloses(bool closes);
    bool escapeCloses() const { return m_escapeCloses; }

    // The embedded main window of a Frame::MainWindow form while loaded; null otherwise.
    QMainWindow *mainWindow() const;
    // The widget that holds the controls; null when the window is unloaded.
    QWidget *content() const;

    // For modal runners (showModal): loads the window and marks it modal; afterwards isModalSession()
    // tells whether it is still to be shown (a window may unload itself while it loads).
    void beginModalSession();
    // For modal runners: the loop that unload() ends.
    void setModalLoop(QEventLoop *loop);

    // Keeps a window's handler bookkeeping for the length of one handler: an unload requested inside
    // takes effect, and a released window is deleted, only when the outermost handler returns.
    class HandlerScope
    {
    public:
        explicit HandlerScope(Form *form);
        ~HandlerScope();
        HandlerScope(const HandlerScope &) = delete;
        HandlerScope &operator=(const HandlerScope &) = delete;

    private:
        QPointer<Form> m_form;
    };

Q_SIGNALS:
    void loaded();
    void unloaded();

protected:
    // Builds the controls in their design state into content (a QMainWindow for Frame::MainWindow).
    // Everything the window creates here must be a descendant of content.
    virtual void setupUi(QWidget *content) = 0;
    virtual void Form_Load() { }
    virtual void Form_Unload(int &cancel) { Q_UNUSED(cancel) }
    // Runs whenever the window becomes the active one among the program's windows.
    virtual void Form_Activate() { }
    // Key preview (setKeyPreview): set keyCode or keyAscii to 0 to swallow the key; a changed
    // keyAscii reaches the control instead of the typed one.
    virtual void Form_KeyDown(int &keyCode, int shift)
    {
        Q_UNUSED(keyCode)
        Q_UNUSED(shift)
    }
    virtual void Form_KeyPress(int &keyAscii) { Q_UNUSED(keyAscii) }

    // An input or private value: back to the value it holds now (call from the constructor) whenever
    // the window unloads, so every opening starts from what its caller sets.
    template<class V> void resetOnUnload(V &member)
    {
        m_unloadResets.push_back([&member, initial = member] { member = initial; });
    }
    // A result the caller reads after the window closes: kept after the unload and back to the
    // value it holds now (call from the constructor) when the window next loads.
    template<class V> void resetOnLoad(V &member)
    {
        m_loadResets.push_back([&member, initial = member] { member = initial; });
    }

    void setVisible(bool visible) override;
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class ControlBase;
    friend class FormEventHook;
    friend class FormRegistry;
    template<class T> friend std::shared_ptr<T> New();

    void finishUnload();
    void teardown();
    void handlersFinished();
    void release();
    void disableAutoDefaultButtons();
    // Sets the window's minimum size to what its controls need (see the definition).
    void fitMinimumSize();
    // Runs the key preview for a key the window is about to deliver; false when a handler swallowed it.
    bool previewKey(QKeyEvent *event, int &keyAscii);

    const Frame m_frame;
    QPointer<QWidget> m_content;
    QEventLoop *m_modalLoop = nullptr;
    std::vector<ControlBase *> m_controls;
    std::vector<std::function<void()>> m_unloadResets;
    std::vector<std::function<void()>> m_loadResets;
    std::weak_ptr<Form> m_self;
    std::shared_ptr<Form> m_keepAlive;
    int m_handlerDepth = 0;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_teardownPending = false;
    bool m_modal = false;
    bool m_keyPreview = false;
    bool m_deleteWhenIdle = false;
    bool m_escapeCloses = false;
    QPointer<QPushButton> m_defaultButton;
};

// The one program-wide instance of a window class, created on first use.
template<class T> T &DefaultInstance()
{
    static_assert(std::is_base_of_v<Form, T>, "DefaultInstance is for windows");
    Form *form = FormRegistry::defaultInstance(typeid(T));
    if (!form) {
        form = new T();
        FormRegistry::setDefaultInstance(typeid(T), form);
    }
    return static_cast<T &>(*form);
}

// A fresh instance of a window class. It stays alive while it is loaded (an open viewer outlives
// its caller's pointer) or while someone holds the pointer, whichever is longer.
template<class T> std::shared_ptr<T> New()
{
    static_assert(std::is_base_of_v<Form, T>, "New is for windows");
    std::shared_ptr<T> form(new T(), [](T *instance) { instance->release(); });
    form->m_self = form;
    return form;
}

// The width a window needs to show its caption whole in the title bar (0 without a caption).
int captionWidth(const QWidget &window);
// Whether the caption shows whole in the title bar of a window `width` wide.
bool captionFits(const QWidget &window, int width);

} // namespace ui
