// A project in which every class occurs and every stored member differs from its default.
#pragma once

#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/support/Plan.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <string_view>
#include <vector>

// The text of a file, from one written with short ids (#01), blanks for tabs and bare line feeds.
inline std::string projectXml(std::wstring_view sketch)
{
    // Line breaks come first, then each pair of blanks becomes one tab. This applies to the whole
    // text, so a value in the sketch must not contain two blanks in a row.
    std::wstring text = replaceAll(replaceAll(sketch, L"\n", L"\r\n"), L"  ", L"\t");
    // #root has to be replaced before the bare #, which would otherwise turn it into thirty zeros
    // followed by "root". An id such as #01 becomes thirty zeros and 01, which makes the full 32
    // digits. No # may stand in the sketch for anything else.
    return toUtf8(replaceAll(replaceAll(text, L"#root", std::wstring(32, L'F')), L"#", std::wstring(30, L'0')));
}

// Several references point forward: the assignment names resource #12 and the calendar names free
// days #15, both of which come later in the text, so they can be resolved only after the rest is
// read. Resource #12 in turn owns task #13, the predecessor of #06. Empty elements such as
// Predecessor in #04 stand for a reference without a target. The element name alone does not tell
// the class: Reservation #08 has the same Type as a Task. The text begins right after the
// parenthesis, so no line break precedes the root element.
inline const std::string EveryMemberXml = projectXml(LR"(<Root Version="260" UUID="#root" Type="8">
  <StartDay>1</StartDay>
  <ServerFile>S:\plan.px</ServerFile>
  <ServerProject>1</ServerProject>
  <ServerFileSize>2</ServerFileSize>
  <ServerTimeHigh>0x1000</ServerTimeHigh>
  <ServerTimeLow>0xFFFFFFFE</ServerTimeLow>
  <ClientGuid>client</ClientGuid>
  <ClientSends>client=3</ClientSends>
  <ProjectRoot UUID="#01" Type="5">
    <CheckoutInformation>0AFF</CheckoutInformation>
    <StartDay>3</StartDay>
    <Task UUID="#02" Type="3" Name="Build">
      <CheckoutInformation>01</CheckoutInformation>
      <Documentation>Notes</Documentation>
      <Work>0.500000</Work>
      <IsMileStone>1</IsMileStone>
      <Progress>4</Progress>
      <Identifier>B-1</Identifier>
      <StartTime>5</StartTime>
      <EndTime>6</EndTime>
      <AllocationType>3</AllocationType>
      <ScheduleType>2</ScheduleType>
      <TargetTime>7</TargetTime>
      <CheckTargetTime>1</CheckTargetTime>
      <Priority>2</Priority>
      <Type>1</Type>
      <Task UUID="#03" Type="3">
        <StartTime>0</StartTime>
        <Dependency UUID="#04" Type="30">
          <Predecessor/>
        </Dependency>
      </Task>
      <Assignment UUID="#05" Type="7">
        <Percentage>0</Percentage>
        <Allocations>0102</Allocations>
        <OvertimeAllocation>1</OvertimeAllocation>
        <Resource>#12</Resource>
      </Assignment>
      <Dependency UUID="#06" Type="30">
        <Strong>1</Strong>
        <Linking>1</Linking>
        <Predecessor>#13</Predecessor>
      </Dependency>
      <SprintAssign UUID="#07" Type="12">
        <Reservation UUID="#08" Type="3">
          <StartTime>8</StartTime>
        </Reservation>
        <Resource>#12</Resource>
      </SprintAssign>
      <Issue UUID="#09" Type="13" Name="Why?">
        <SendTime>9</SendTime>
        <TargetDate>10</TargetDate>
        <State>4</State>
        <DateType>3</DateType>
        <Sender>#12</Sender>
        <Recipient/>
      </Issue>
    </Task>
  </ProjectRoot>
  <ResourceRoot UUID="#0A" Type="11">
    <Calendar UUID="#10" Type="1" Name="Standard">
      <Availability UUID="#11" Type="28">
        <WorkingTime>11</WorkingTime>
      </Availability>
      <FreeDays>#15</FreeDays>
    </Calendar>
    <Resource UUID="#12" Type="2" Name="Ann">
      <Initials>AL</Initials>
      <TaskColor>0xFF</TaskColor>
      <CostPerHour>12.500000</CostPerHour>
      <EntryDate>13</EntryDate>
      <MailAddress>ann@example.org</MailAddress>
      <CostPerTask>-3</CostPerTask>
      <ExternCostPerHour>14</ExternCostPerHour>
      <ExternCostPerTask>30000000000.000000</ExternCostPerTask>
      <OverTimePercent>150</OverTimePercent>
      <OverTimePercentCost>160</OverTimePercentCost>
      <Task UUID="#13" Type="3" Name="Leave">
        <StartTime>17</StartTime>
      </Task>
      <CalendarReference UUID="#14" Type="29">
        <StartDay>18</StartDay>
        <EndDay>19</EndDay>
        <Calendar>#10</Calendar>
      </CalendarReference>
    </Resource>
    <FreeDaySet UUID="#15" Type="6">
      <FreeDayEntry UUID="#16" Type="27" Name="Easter" Date="20"/>
    </FreeDaySet>
  </ResourceRoot>
  <Configuration UUID="#20" Type="9">
    <Include UUID="#21" Type="10">
      <FileName>..\missing.px</FileName>
    </Include>
  </Configuration>
  <StoredObject UUID="#22" Type="24">
    <ContainedObject UUID="#23" Type="28"/>
  </StoredObject>
</Root>)");

// Project files in a folder of their own.
struct ProjectFolder {
    // The same errors list is passed at each open, so a test can look at it after the call.
    sptr<CIDB> openFile(const std::wstring& file) { return openZintraDb(file, false, errors); }

    // Goes through a real file instead of memory, so the text takes the same way as a project on
    // disk. A second call writes to the same path and replaces the earlier text.
    sptr<CIDB> openText(std::string_view text)
    {
        test::writeFile(path, text);
        return openFile(path);
    }

    // Empty when the save fails.
    std::string savedText(const sptr<CIDB>& database)
    {
        // Saved beside plan.px rather than over it: the source stays as it was for comparison, and
        // relative names such as ..\missing.px lead to the same place from both files.
        const std::wstring copy = folder / L"project\\copy.px";
        // The file is read only after a successful save, so an older copy cannot pass for the
        // result of a failed one.
        return saveDistributedDatabase(database.get(), copy) ? test::readFile(copy) : std::string{};
    }

    // Must be declared before path, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    test::TempFolder folder;
    // One level down, so that the include ..\missing.px still points into the temporary folder and
    // not outside it.
    std::wstring path = folder / L"project\\plan.px";
    std::vector<ParseErrorInfo> errors;
};
