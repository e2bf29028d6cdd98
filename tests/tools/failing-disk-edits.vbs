' Edits a plan through the program while its working copy's disk fails, then saves, undoes everything and saves
' elsewhere. Arguments: the plan, the results file, the prefix of the signal files, the number of edits, the copy, and
' "deep" to edit tasks without children only.
Set fso = CreateObject("Scripting.FileSystemObject")
Set results = fso.CreateTextFile(WScript.Arguments(1))
plan = WScript.Arguments(0)
signal = WScript.Arguments(2)
edits = CInt(WScript.Arguments(3))
deep = WScript.Arguments.Count > 5
Sub Say(text)
    results.WriteLine text
End Sub
Set app = CreateObject("Vuta.Application")
app.Open plan
Set root = app.Database.ProjectRoot
fso.CreateTextFile(signal & ".opened").Close
Say "top " & root.TaskCount
doc = String(20000, "x")
okEdits = 0
failed = 0
Randomize
On Error Resume Next
For i = 1 To edits
    Set parent = root.GetTaskAt(Int(Rnd * root.TaskCount))
    If parent.TaskCount > 0 Then Set task = parent.GetTaskAt(Int(Rnd * parent.TaskCount)) Else Set task = parent
    If deep Then
        Do While task.TaskCount > 0
            Set task = task.GetTaskAt(Int(Rnd * task.TaskCount))
        Loop
    End If
    Err.Clear
    If i Mod 5 = 0 Then
        task.Documentation = doc & i
    Else
        task.Name = "E" & i
    End If
    If Err.Number <> 0 Then
        failed = failed + 1
        Say "edit " & i & " failed: " & Err.Description
    Else
        okEdits = okEdits + 1
    End If
    If i Mod 25 = 0 Then
        Err.Clear
        app.Save
        If Err.Number <> 0 Then Say "save " & i & " failed: " & Err.Description & " HasChanges " & app.HasChanges Else Say "save " & i & " ok"
    End If
Next
fso.CreateTextFile(signal & ".edited").Close
Do While Not fso.FileExists(signal & ".healthy")
    WScript.Sleep 200
Loop
Say "edits ok " & okEdits & " failed " & failed
Err.Clear
app.Save
Say "save: " & Err.Number & " " & Err.Description & " HasChanges " & app.HasChanges
Err.Clear
app.Save
Say "save again: " & Err.Number & " " & Err.Description & " HasChanges " & app.HasChanges
undone = 0
undoFailures = 0
For i = 1 To edits + 20
    Err.Clear
    app.Undo
    If Err.Number <> 0 Then
        undoFailures = undoFailures + 1
        If undoFailures < 5 Then Say "undo " & i & ": " & Err.Description
    Else
        undone = undone + 1
    End If
Next
Say "undone " & undone & " HasChanges " & app.HasChanges
Err.Clear
app.SaveAs WScript.Arguments(4), 1
Say "saveas: " & Err.Number & " " & Err.Description
app.Quit
