' Gives every task its outline number (1, 1.1, 1.2, 2 ...) as identifier. One Undo takes them all back.
' To use a macro, copy its file to %APPDATA%\tarvik-software\vu-ta\macros and press Ctrl+M.
Option Explicit

Sub NumberTasks()
    If Application.Database Is Nothing Then
        Application.Trace "Open a project first."
    Else
        NumberTasksBelow Application.Database.ProjectRoot, ""
    End If
End Sub

' A procedure with parameters is not listed as a macro.
Sub NumberTasksBelow(parent, prefix)
    Dim index, task
    For index = 0 To parent.TaskCount - 1
        Set task = parent.GetTaskAt(index)
        task.Identifier = prefix & (index + 1)
        NumberTasksBelow task, prefix & (index + 1) & "."
    Next
End Sub
