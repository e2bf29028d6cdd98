/*
 * Turns the HRESULT of a script error into one line for the user, by trying ever more general
 * sources. A dispatch error that the language numbers itself is first rewritten as that language
 * error, and language errors are then looked up in a fixed table. What remains gets the system's
 * text where there is one, or else a sentence that gives the bare number. Nothing is kept between
 * calls, and each path returns some text, so the caller need not handle an empty result.
 */
#include "vu-ta/automation/ScriptErrorText.h"

#include "basekit/ErrorText.h"
#include "basekit/Text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// One row of the table below. The meaning is a view of a string literal, which lives as long as
// the program, so rows can be constant and their texts can be handed on without a copy.
struct LanguageError {
    // Compared with the low word of an HRESULT, so it must fit in 16 bits to be found.
    unsigned number;
    // Without the number or a final full stop, since the caller puts "Error 6: " before it.
    std::wstring_view meaning;
};

// The run-time errors first, then those found while the code is compiled.
constexpr std::array LanguageErrors = std::to_array<LanguageError>({
    {5, L"Invalid procedure call or argument"},
    {6, L"Overflow"},
    {7, L"Out of memory"},
    {9, L"Subscript out of range"},
    {10, L"This array is fixed or temporarily locked"},
    {11, L"Division by zero"},
    {13, L"Type mismatch"},
    {14, L"Out of string space"},
    {17, L"Can't perform requested operation"},
    {28, L"Out of stack space"},
    {35, L"Sub or Function not defined"},
    {48, L"Error in loading DLL"},
    {51, L"Internal error"},
    {52, L"Bad file name or number"},
    {53, L"File not found"},
    {54, L"Bad file mode"},
    {55, L"File already open"},
    {57, L"Device I/O error"},
    {58, L"File already exists"},
    {61, L"Disk full"},
    {62, L"Input past end of file"},
    {67, L"Too many files"},
    {68, L"Device unavailable"},
    {70, L"Permission denied"},
    {71, L"Disk not ready"},
    {74, L"Can't rename with different drive"},
    {75, L"Path/File access error"},
    {76, L"Path not found"},
    {91, L"Object variable not set"},
    {92, L"For loop not initialized"},
    {94, L"Invalid use of Null"},
    {322, L"Can't create necessary temporary file"},
    {424, L"Object required"},
    {429, L"Component can't create object"},
    {430, L"Class doesn't support Automation"},
    {432, L"File name or class name not found during Automation operation"},
    {438, L"Object doesn't support this property or method"},
    {440, L"Automation error"},
    {445, L"Object doesn't support this action"},
    {446, L"Object doesn't support named arguments"},
    {447, L"Object doesn't support current locale setting"},
    {448, L"Named argument not found"},
    {449, L"Argument not optional"},
    {450, L"Wrong number of arguments or invalid property assignment"},
    {451, L"Object not a collection"},
    {453, L"Specified DLL function not found"},
    {455, L"Code resource lock error"},
    {457, L"This key is already associated with an element of this collection"},
    {458, L"Variable uses an Automation type not supported"},
    {462, L"The remote server machine does not exist or is unavailable"},
    {481, L"Invalid picture"},
    {500, L"Variable is undefined"},
    {501, L"Illegal assignment"},
    {502, L"Object not safe for scripting"},
    {503, L"Object not safe for initializing"},
    {504, L"Object not safe for creating"},
    {505, L"Invalid or unqualified reference"},
    {506, L"Class not defined"},
    {507, L"An exception occurred"},
    {1001, L"Out of memory"},
    {1002, L"Syntax error"},
    {1003, L"Expected ':'"},
    {1005, L"Expected '('"},
    {1006, L"Expected ')'"},
    {1007, L"Expected ']'"},
    {1010, L"Expected identifier"},
    {1011, L"Expected '='"},
    {1012, L"Expected 'If'"},
    {1013, L"Expected 'To'"},
    {1014, L"Expected 'End'"},
    {1015, L"Expected 'Function'"},
    {1016, L"Expected 'Sub'"},
    {1017, L"Expected 'Then'"},
    {1018, L"Expected 'Wend'"},
    {1019, L"Expected 'Loop'"},
    {1020, L"Expected 'Next'"},
    {1021, L"Expected 'Case'"},
    {1022, L"Expected 'Select'"},
    {1023, L"Expected expression"},
    {1024, L"Expected statement"},
    {1025, L"Expected end of statement"},
    {1026, L"Expected integer constant"},
    {1027, L"Expected 'While' or 'Until'"},
    {1028, L"Expected 'While', 'Until' or end of statement"},
    {1029, L"Expected 'With'"},
    {1030, L"Identifier too long"},
    {1031, L"Invalid number"},
    {1032, L"Invalid character"},
    {1033, L"Unterminated string constant"},
    {1034, L"Unterminated comment"},
    {1037, L"Invalid use of 'Me' keyword"},
    {1038, L"'loop' without 'do'"},
    {1039, L"Invalid 'exit' statement"},
    {1040, L"Invalid 'for' loop control variable"},
    {1041, L"Name redefined"},
    {1042, L"Must be first statement on the line"},
    {1043, L"Cannot assign to non-ByVal argument"},
    {1044, L"Cannot use parentheses when calling a Sub"},
    {1045, L"Expected literal constant"},
    {1046, L"Expected 'In'"},
    {1047, L"Expected 'Class'"},
    {1048, L"Must be defined inside a Class"},
    {1049, L"Expected Let or Set or Get in property declaration"},
    {1050, L"Expected 'Property'"},
    {1051, L"The Get, Let and Set of one property must take the same number of arguments"},
    {1052, L"Cannot have multiple default property/method in a Class"},
    {1053, L"Class initialize or terminate do not have arguments"},
    {1054, L"Property set or let must have at least one argument"},
    {1055, L"Unexpected 'Next'"},
    {1056, L"'Default' can be specified only on 'Property' or 'Function' or 'Sub'"},
    {1057, L"'Default' must come with 'Public'"},
    {1058, L"'Default' can only be given on Property Get"},
});

/// The dispatch errors that the language reports under a number of its own.
constexpr std::array<std::pair<HRESULT, unsigned>, 12> DispatchErrors{{
    {DISP_E_OVERFLOW, 6},
    {E_OUTOFMEMORY, 7},
    {DISP_E_BADINDEX, 9},
    {DISP_E_ARRAYISLOCKED, 10},
    {DISP_E_DIVBYZERO, 11},
    {DISP_E_TYPEMISMATCH, 13},
    {DISP_E_UNKNOWNNAME, 438},
    {DISP_E_MEMBERNOTFOUND, 438},
    {DISP_E_NONAMEDARGS, 446},
    {DISP_E_PARAMNOTFOUND, 448},
    {DISP_E_PARAMNOTOPTIONAL, 449},
    {DISP_E_BADPARAMCOUNT, 450},
}};

/// The system's text, or else the number alone, which `errorText` gives when there is none.
bool hasSystemText(HRESULT code)
{
    // The text is judged by comparing it with the fallback, spelled out here a second time. The
    // two must agree to the letter: were `errorText` to word its fallback differently, each code
    // would seem to have a system text, and the sentences for codes without one would no longer be
    // reached.
    return errorText(static_cast<DWORD>(code)) != formatText(L"Error 0x%08X.", static_cast<unsigned>(code));
}

} // namespace

// The order of the tests matters: the rewriting of dispatch errors comes before the test of the
// facility, and the script's own errors come before the general fallback, which would otherwise
// take them too.
std::wstring describeScriptErrorCode(HRESULT code)
{
    // The code is replaced, not just described, so the branch below treats it as if the engine had
    // reported the language error. DISP_E_TYPEMISMATCH, 0x80020005, is paired with 13, becomes
    // 0x800A000D and ends as "Error 13: Type mismatch". Without this step it would be shown in
    // hexadecimal with the system's wording. Several codes may share one number, as the two that
    // become 438.
    if (const auto known = std::ranges::find(DispatchErrors, code, &std::pair<HRESULT, unsigned>::first);
        known != DispatchErrors.end())
        code = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, known->second);
    // Only the facility is looked at here, so this branch takes language errors that came in as
    // such and those made just above.
    if (HRESULT_FACILITY(code) == FACILITY_CONTROL) {
        // The low 16 bits are the language's number: 0x800A03EA gives 0x03EA, which is 1002,
        // "Syntax error".
        const unsigned number = HRESULT_CODE(code);
        // A linear search, so the order of the table is for the reader alone and a new row may
        // stand anywhere in it.
        const auto known = std::ranges::find(LanguageErrors, number, &LanguageError::number);
        // A number that the table lacks is still shown, with "Unknown error" after it, and does
        // not fall through to the system's text. Both arms of the choice must be string views for
        // the conditional to compile, hence the explicit conversion of the literal.
        return formatText(L"Error %u: %s", number,
                          known != LanguageErrors.end() ? known->meaning : std::wstring_view(L"Unknown error"));
    }
    // A script's own number, as vbObjectError + 7, means what the script says of it, and it said nothing.
    if (HRESULT_FACILITY(code) == FACILITY_ITF && !hasSystemText(code))
        return formatText(L"Error 0x%08X: the script raised error vbObjectError + %u without a description.",
                          static_cast<unsigned>(code), static_cast<unsigned>(HRESULT_CODE(code)));
    // Reached by codes of other facilities, and by those of FACILITY_ITF for which the system has
    // a text; the latter pass this test as well and get that text below.
    if (!hasSystemText(code))
        return formatText(L"Error 0x%08X, which has no description.", static_cast<unsigned>(code));
    // The number is shown even though the text is known, so that the user can quote a code that
    // does not depend on the language of the system.
    return formatText(L"Error 0x%08X: %s", static_cast<unsigned>(code), errorText(static_cast<DWORD>(code)));
}
