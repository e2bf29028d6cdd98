// The whole program with macro files of the test's own, and an application object as another program would hold it.
#pragma once

#include "comkit/Bstr.h"
#include "tests/support/ShellFixture.h"
#include "vu-ta/automation/VutaApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::wstring>;

class MacroFixture : public testing::Test, public test::ShellFixture {
public:
    /// Into the user's folder. Returns the path.
    static std::wstring writeMacros(const std::wstring& fileName, std::string_view code)
    {
        const std::wstring path = getUserDataFolder() << L"macros" << fileName;
        test::writeFile(path, code);
        return path;
    }

    /// Runs the statements as the body of a macro.
    bool runMacro(const std::string& body)
    {
        // A file that is rewritten within one tick of the clock is known by its size.
        writeMacros(L"body.vbs", "Sub Body\n" + body + "\nEnd Sub\n" + std::string(++m_runs * 1000, ' '));
        return macros().executeMacro(L"Body");
    }

    /// Empties the Macro pane.
    Lines takeOutput()
    {
        Lines texts;
        for (const OutputLine& line : macroPane().lines())
            texts.push_back(line.text);
        macroPane().clear();
        return texts;
    }

    /// Ann has "Design" of two days, and Bob "Build" of one.
    void openOffice()
    {
        const test::Plan plan{officePath};
        const CICalendar calendar = plan.calendar();
        plan.task(L"Design", 2, plan.resource(L"Ann", calendar));
        plan.task(L"Build", 1, plan.resource(L"Bob", calendar));
        open(plan);
    }

    std::wstring taskNames() { return test::namesOf(shell().manager.getRoot()->getProjectRoot()->tasks()); }
    ScriptingEngine& macros() { return shell().macros; }
    COutputListView& macroPane() { return shell().output.list(PaneId::Macro); }

    const std::wstring officePath = folder / L"office.px";
    const ComPtr<IVutaApp> app = makeComObject<CVutaApplication>(shell().automation, shell().manager, macros());

private:
    std::size_t m_runs = 0;
};
