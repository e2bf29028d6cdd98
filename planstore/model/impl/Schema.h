// All classes of the model, with a row for each member. Stored files depend on the names and on the order of the rows.
#pragma once

#include "basekit/Calendar.h"
#include "planstore/model/CIICalendarReference.h"
#include "planstore/model/impl/ClassInfo.h"

#include <array>

namespace schema {

using enum eChangeType;
using Kind = MemberKind;
using Type = eCIObjectType;

constexpr unsigned FullPercent = 100;
constexpr unsigned LastStartDay = 44195; // 2101-01-01
constexpr unsigned InitialTaskColor = 0xB0FFFF;

// clang-format off
inline constexpr ClassInfo ItemClass{Type::Item, L"Item", nullptr, {
    Member{Kind::Bytes, ItemCheckoutInformation, L"CheckoutInformation", L"298805FDDAF40E46BBA101B400CDA4AF"},
    Member{Kind::Enumeration, ItemChildCheckState, L"ChildCheckState"}.of<eCheckState>().checkResult(),
    Member{Kind::Enumeration, ItemCheckState, L"CheckState"}.of<eCheckState>().checkResult(),
    Member{Kind::Rules, ItemCheckErrors, L"CheckErrors"}.checkResult(),
    Member{Kind::Flag, ItemConflictDetected, L"ConflictDetected"}.checkResult(),
}};

inline constexpr ClassInfo NamedItemClass{Type::NamedItem, L"NamedItem", &ItemClass, {
    Member{Kind::Text, NamedItemName, L"Name", L"B76FC6942099AC4186EEEB4A58EBE940"}.inStartTag(),
    Member{Kind::Text, NamedItemDocumentation, L"Documentation", L"83E842231C09E84E970EF8D4C0CA467C"},
}};

inline constexpr ClassInfo RootClass{Type::Root, L"Root", nullptr, {
    Member{Kind::Whole, RootStartDay, L"StartDay", L"624576470345B849A89FCB90F1851789"}.atMost(LastStartDay),
    Member{Kind::Text, RootServerFile, L"ServerFile", L"41CD74746AEC674F934DF03773ABC747"},
    Member{Kind::Flag, RootServerProject, L"ServerProject", L"1C5120EF5B7EDC4185E0F30515BD3B73"},
    Member{Kind::Whole, RootServerFileSize, L"ServerFileSize", L"D9F8DFCC3F5AC74C9AF33944DFFB0D03"},
    Member{Kind::Whole, RootServerTimeHigh, L"ServerTimeHigh", L"D62A2702FDE1F641BF98E65B56639792"}.hex(),
    Member{Kind::Whole, RootServerTimeLow, L"ServerTimeLow", L"0B3A1EEBF99DAC4F8840146AB48B9FD4"}.hex(),
    Member{Kind::Text, RootClientGuid, L"ClientGuid", L"91C143793F97DD43AD4CF81C0E17705B"},
    Member{Kind::Text, RootClientSends, L"ClientSends", L"B61234538EF944719594ABFAC3F25C4F"}.late(),
    Member{Kind::Single, RootProjectRoot, L"ProjectRoot", L"FF7D127C4D987A4BBCA6EBFF7E0BCFCF"}.of(Type::ProjectRoot),
    Member{Kind::Single, RootResourceRoot, L"ResourceRoot", L"E74FDBFB9000694AB0AE42A4081627F1"}.of(Type::ResourceRoot),
    Member{Kind::List, RootConfiguration, L"Configuration", L"8225D98A8D47FD43AAC96B5916595DE3"}
        .of(Type::Configuration),
    Member{Kind::List, RootStoredObject, L"StoredObject", L"C221BDEF45CF7E4B81D9092B40782A9B"}.of(Type::StoredObject),
}};

inline constexpr ClassInfo ProjectRootClass{Type::ProjectRoot, L"ProjectRoot", &ItemClass, {
    Member{Kind::Whole, ProjectRootStartDay, L"StartDay", L"EB07C96FB0EDFA45920D709B388964CD"},
    Member{Kind::List, ProjectRootTask, L"Task", L"2A4E26E3449C69449E35106CD3AB7AF4"}.of(Type::Task),
}};

inline constexpr ClassInfo ResourceRootClass{Type::ResourceRoot, L"ResourceRoot", &ItemClass, {
    Member{Kind::List, ResourceRootCalendar, L"Calendar", L"46BE634C03376244B600AEDEC71158CC"}.of(Type::Calendar),
    Member{Kind::List, ResourceRootResource, L"Resource", L"DA67B9D789420146B13253225C0B50B2"}.of(Type::Resource),
    Member{Kind::List, ResourceRootFreeDaySet, L"FreeDaySet", L"CEDF7CAFE4A3BC42A977B0707E42FA73"}.of(Type::FreeDaySet),
}};

inline constexpr ClassInfo ConfigurationClass{Type::Configuration, L"Configuration", &NamedItemClass, {
    Member{Kind::List, ConfigurationInclude, L"Include", L"A0CF160349E5D747A8703373618F1278"}.of(Type::FileInclude),
}};

inline constexpr ClassInfo FileIncludeClass{Type::FileInclude, L"FileInclude", &NamedItemClass, {
    Member{Kind::Text, FileIncludeFileName, L"FileName", L"664773E517C19D4793734F3F0C29472C"},
    Member{Kind::ReferenceList, FileIncludeObject, L"Object"}.of(Type::Item),
}};

inline constexpr ClassInfo StoredObjectClass{Type::StoredObject, L"StoredObject", &NamedItemClass, {
    Member{Kind::Single, StoredObjectContainedObject, L"ContainedObject", L"6F79C96BAA5E1340B37505117FB03386"}
        .of(Type::Item),
}};

inline constexpr ClassInfo TaskClass{Type::Task, L"Task", &NamedItemClass, {
    Member{Kind::Work, TaskWork, L"Work", L"6F7E6B5D74A6164D85F346A41E0BA8AC"},
    Member{Kind::Flag, TaskIsMileStone, L"IsMileStone", L"BE7D6870AC01A149BA836434545C2213"},
    Member{Kind::Whole, TaskProgress, L"Progress", L"E49F57AF369A3B46B56B8159CF08DDDB"}.atMost(FullPercent),
    Member{Kind::Text, TaskIdentifier, L"Identifier", L"9EAFA279A7E20D4AA2C921726226F8CF"},
    Member{Kind::Whole, TaskStartTime, L"StartTime", L"B97E6C86B91A0E4F86F0CB5C23298FCE"}.initiallyToday(),
    Member{Kind::Whole, TaskEndTime, L"EndTime", L"0BDA8DD7A97F7A40A4BA3457323B9DBA"},
    Member{Kind::Enumeration, TaskAllocationType, L"AllocationType", L"F6F60702A20CAE4AAA6BB5BF45E35164"}
        .of<eAllocationType>().initially(eAllocationType::Full),
    Member{Kind::Enumeration, TaskScheduleType, L"ScheduleType", L"34CFB5303181DC4497D21B4EAD02E094"}
        .of<eScheduleType>().initially(eScheduleType::Dynamic),
    Member{Kind::Whole, TaskTargetTime, L"TargetTime", L"A7BCF8C0C29CE7488D88B2A576CD9D75"},
    Member{Kind::Flag, TaskCheckTargetTime, L"CheckTargetTime", L"CF760FEB79739345A43AA9257295D17C"},
    Member{Kind::Whole, TaskCalculatedStartTime, L"CalculatedStartTime"}.calculated(),
    Member{Kind::Whole, TaskCalculatedEndTime, L"CalculatedEndTime"}.calculated(),
    Member{Kind::Whole, TaskCalculatedProgress, L"CalculatedProgress"}.calculated(),
    Member{Kind::Amount, TaskCalculatedCost, L"CalculatedCost"}.calculated(),
    Member{Kind::Work, TaskCalculatedWork, L"CalculatedWork"}.calculated(),
    Member{Kind::Whole, TaskAllocationStartTime, L"AllocationStartTime"}.calculated(),
    Member{Kind::Whole, TaskAllocationEndTime, L"AllocationEndTime"}.calculated(),
    Member{Kind::Enumeration, TaskPriority, L"Priority", L"CA462B9BCEEE7D4B8E92062599A6FA01"}.of<ePriority>(),
    Member{Kind::Amount, TaskCalculatedExternCost, L"CalculatedExternCost"}.calculated(),
    Member{Kind::Enumeration, TaskType, L"Type", L"DFBF7FFCF5CDD8449AC022DC86AD23AD"}.of<eTaskType>(),
    Member{Kind::List, TaskTask, L"Task", L"6F957B7F761D7F47963B5ADF04AAA33F"}.of(Type::Task),
    Member{Kind::Single, TaskAssignment, L"Assignment", L"4DA592EC807EA344987FDE53D86FFF02"}
        .of(Type::ResourceAssignment),
    Member{Kind::List, TaskDependency, L"Dependency", L"21151FF9FFEEEB4ABE81E96D1B271207"}.of(Type::Dependency),
    Member{Kind::List, TaskSprintAssign, L"SprintAssign", L"B26E1AA7F593A24FB8FFE8742CF588FE"}
        .of(Type::SprintAssignment),
    Member{Kind::List, TaskIssue, L"Issue", L"FD8A0AB92DB59A4692AC0EEBEC387FA1"}.of(Type::Issue),
}};

inline constexpr ClassInfo ResourceAssignmentClass{Type::ResourceAssignment, L"ResourceAssignment", &ItemClass, {
    Member{Kind::Whole, ResourceAssignmentPercentage, L"Percentage", L"62152E7ADC13C34693F99DF8F8FB0E35"}
        .initially(FullPercent).atMost(FullPercent),
    Member{Kind::Bytes, ResourceAssignmentAllocations, L"Allocations", L"1F86D7D64EE9144B987B7DC0E657F957"},
    Member{Kind::Flag, ResourceAssignmentOvertimeAllocation, L"OvertimeAllocation",
           L"F825D5899515714A93C036710646B4BD"},
    Member{Kind::Reference, ResourceAssignmentResource, L"Resource", L"23AE934C2122C0459C16F03D5EB581B8"}
        .of(Type::Resource).alwaysWritten().essential(),
}};

inline constexpr ClassInfo SprintAssignmentClass{Type::SprintAssignment, L"SprintAssignment", &ItemClass, {
    Member{Kind::Single, SprintAssignmentReservation, L"Reservation", L"9013B38AA8A47342BA39F2CD71C7E396"}
        .of(Type::Task),
    Member{Kind::Reference, SprintAssignmentResource, L"Resource", L"BA428DDEEF953F40B9F5F6A7C7E8809D"}
        .of(Type::Resource).alwaysWritten().essential(),
}};

inline constexpr ClassInfo DependencyClass{Type::Dependency, L"Dependency", &ItemClass, {
    Member{Kind::Flag, DependencyStrong, L"Strong", L"D839803A54D121479918B54E75784FF5"},
    Member{Kind::Flag, DependencyLinking, L"Linking", L"AB9A1F7FC94561459E7E9CA3BDF1247C"},
    Member{Kind::Reference, DependencyPredecessor, L"Predecessor", L"58AA5E402A52CE479D67138866E10BB3"}
        .of(Type::Task).alwaysWritten().essential(),
}};

inline constexpr ClassInfo IssueClass{Type::Issue, L"Issue", &NamedItemClass, {
    Member{Kind::Whole, IssueSendTime, L"SendTime", L"D3E7FD170A283D4ABC0BE469278EAFB9"}.initiallyToday(),
    Member{Kind::Whole, IssueTargetDate, L"TargetDate", L"20ABA8A65141A84AB67CA13A860489FD"},
    Member{Kind::Enumeration, IssueState, L"State", L"7F2181AF76AB3D469692640CE455B12C"}
        .of<eIssueState>().initially(eIssueState::Open).alwaysWritten(),
    Member{Kind::Enumeration, IssueDateType, L"DateType", L"2C0EEAA892DEF8469D6737D5184108A4"}.of<eDateType>(),
    Member{Kind::Reference, IssueSender, L"Sender", L"EA5D532577141046A937F57A9DC76C45"}
        .of(Type::Resource).alwaysWritten(),
    Member{Kind::Reference, IssueRecipient, L"Recipient", L"2A09B7D97C4FB84293E7E5F0925A2106"}
        .of(Type::Resource).alwaysWritten(),
}};

inline constexpr ClassInfo ResourceClass{Type::Resource, L"Resource", &NamedItemClass, {
    Member{Kind::Text, ResourceInitials, L"Initials", L"75CF4469974C9A4B8D1AA18AEE43C420"},
    Member{Kind::Whole, ResourceTaskColor, L"TaskColor", L"1759E2C524AB2F41B7EA120688AC2E8B"}
        .initially(InitialTaskColor).hex(),
    Member{Kind::Amount, ResourceCostPerHour, L"CostPerHour", L"EAC596A6D0B0C0468A3D6191B6B3C1B9"},
    Member{Kind::Whole, ResourceEntryDate, L"EntryDate", L"FEB1BD6D20222D4C82EC416E0687BA03"},
    Member{Kind::Text, ResourceMailAddress, L"MailAddress", L"64758EC614233D4FA96275738CE7DB9F"},
    Member{Kind::Amount, ResourceCostPerTask, L"CostPerTask", L"2336752BB751CE49A0EDE3A77EB5CA23"},
    Member{Kind::Amount, ResourceExternCostPerHour, L"ExternCostPerHour", L"958E81542C6C584C832448A55BB1AF8A"},
    Member{Kind::Amount, ResourceExternCostPerTask, L"ExternCostPerTask", L"6586442DCAE61A43AFEE6BE3648FC788"},
    Member{Kind::Whole, ResourceOverTimePercent, L"OverTimePercent", L"6EF4463E6C56154C9DFC2E838112F5B5"},
    Member{Kind::Whole, ResourceOverTimePercentCost, L"OverTimePercentCost", L"F4E1CA869507A949A7EBE119B447347E"},
    Member{Kind::List, ResourceTask, L"Task", L"A02F6D3F07B721499A8223DB08664CF4"}.of(Type::Task),
    Member{Kind::List, ResourceCalendarReference, L"CalendarReference", L"211606830002BD46BE3C7EC02A0BBC88"}
        .of(Type::CalendarReference),
}};

inline constexpr ClassInfo CalendarClass{Type::Calendar, L"Calendar", &NamedItemClass, {
    Member{Kind::List, CalendarAvailability, L"Availability", L"80BAB2F1532591439020784662E675F1"}
        .of(Type::DailyAvailability),
    Member{Kind::Reference, CalendarFreeDays, L"FreeDays", L"1FC3C951F9B196499EFEB0534D208B81"}.of(Type::FreeDaySet),
}};

inline constexpr ClassInfo DailyAvailabilityClass{Type::DailyAvailability, L"DailyAvailability", &ItemClass, {
    Member{Kind::Whole, DailyAvailabilityWorkingTime, L"WorkingTime", L"ACB9792F82CBCF469A2A56C7EF27FA8A"}
        .initially(MinutesPerWorkingDay).atMost(MinutesPerDay),
}};

inline constexpr ClassInfo FreeDaySetClass{Type::FreeDaySet, L"FreeDaySet", &NamedItemClass, {
    Member{Kind::List, FreeDaySetFreeDayEntry, L"FreeDayEntry", L"63B11ACA9802E64080BC6E0B15CA6CAF"}
        .of(Type::CalendarEntry),
}};

inline constexpr ClassInfo CalendarEntryClass{Type::CalendarEntry, L"CalendarEntry", &NamedItemClass, {
    Member{Kind::Whole, CalendarEntryDate, L"Date", L"43661E6EFF89644BA2CE3FA57E75C4D7"}.inStartTag().alwaysWritten(),
}};

inline constexpr ClassInfo CalendarReferenceClass{Type::CalendarReference, L"CalendarReference", &ItemClass, {
    Member{Kind::Whole, CalendarReferenceStartDay, L"StartDay", L"F0CFE0E79C610B4CB59CC46C7A4B8573"},
    Member{Kind::Whole, CalendarReferenceEndDay, L"EndDay", L"D1F5E96EE13E6047A5859C610BAE0A26"}.initially(OpenEndDay),
    Member{Kind::Reference, CalendarReferenceCalendar, L"Calendar", L"74DBC3964514624FB7E0CF1D960D213A"}
        .of(Type::Calendar).alwaysWritten().essential(),
}};
// clang-format on

inline constexpr std::array Classes{&ItemClass,
                                    &NamedItemClass,
                                    &RootClass,
                                    &ProjectRootClass,
                                    &ResourceRootClass,
                                    &ConfigurationClass,
                                    &FileIncludeClass,
                                    &StoredObjectClass,
                                    &TaskClass,
                                    &ResourceAssignmentClass,
                                    &SprintAssignmentClass,
                                    &DependencyClass,
                                    &IssueClass,
                                    &ResourceClass,
                                    &CalendarClass,
                                    &DailyAvailabilityClass,
                                    &FreeDaySetClass,
                                    &CalendarEntryClass,
                                    &CalendarReferenceClass};

// Null for a number that names no class of database objects.
constexpr const ClassInfo* findClass(eCIObjectType type)
{
    for (const ClassInfo* info : Classes)
        if (info->type() == type) return info;
    return nullptr;
}

} // namespace schema
