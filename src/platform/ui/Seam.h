// The one shape of the platform's seams (message box, modal runner, file dialogs, pop-up menu, print
// sink): an interface whose production implementation serves unless a test installed its own.
#pragma once

#include <utility>

namespace ui {

// An interface derives from Seam<Interface> and defines `static Interface &production()`.
template<class Interface> class Seam
{
public:
    // The implementation in use: the installed one, else the production one.
    static Interface &current()
    {
        Interface *installed = slot();
        return installed ? *installed : Interface::production();
    }

    // Installs an implementation (not owned); nullptr restores the production one. Returns the one
    // installed before (null while the production one served), for the caller to put back.
    static Interface *install(Interface *implementation) { return std::exchange(slot(), implementation); }

protected:
    Seam() = default;
    ~Seam() = default;

private:
    static Interface *&slot()
    {
        static Interface *installed = nullptr;
        return installed;
    }
};

} // namespace ui
