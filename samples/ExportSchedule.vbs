' Calculates a plan and writes the dates of its tasks to a CSV file. The plan's own file is not changed.
' It runs outside the program, which has to be registered once with "vu-ta /RegServer":
'
'     cscript ExportSchedule.vbs office.px office.csv
Option Explicit

Function Quoted(text)
    Quoted = """" & Replace(text, """", """""") & """"
End Function

Function IsoDate(moment)
    IsoDate = Year(moment) & "-" & Right("0" & Month(moment), 2) & "-" & Right("0" & Day(moment), 2)
End Function

Sub WriteTasks(output, parent, level)
    Dim index, task, dates
    For index = 0 To parent.TaskCount - 1
        Set task = parent.GetTaskAt(index)
        dates = IsoDate(task.CalculatedStartTime) & "," & IsoDate(task.CalculatedEndTime)
        output.WriteLine level & "," & Quoted(task.Name) & "," & dates & "," & task.CalculatedProgress
        WriteTasks output, task, level + 1
    Next
End Sub

Sub ExportPlan(planFile, tableFile)
    Dim files, app, wasInUse, output
    Set files = CreateObject("Scripting.FileSystemObject")

    ' This starts the program, or joins the one that is running. Its current folder is not the script's.
    Set app = CreateObject("Vuta.Application")
    wasInUse = (app.CurrentFilePath <> "")
    app.Open files.GetAbsolutePathName(planFile)
    app.CalculateProject

    Set output = files.CreateTextFile(tableFile, True)
    output.WriteLine "Level,Task,Start,End,Progress"
    WriteTasks output, app.Database.ProjectRoot, 1
    output.Close

    app.Close False
    If Not wasInUse Then app.Quit
End Sub

If WScript.Arguments.Count = 2 Then
    ExportPlan WScript.Arguments(0), WScript.Arguments(1)
Else
    WScript.Echo "Usage: cscript ExportSchedule.vbs PLAN.px TABLE.csv"
    WScript.Quit 1
End If
