' Lists the unfinished work that nobody is assigned to in the Macro pane, where a double click leads to the task.
Option Explicit

Sub ListUnassignedTasks()
    Application.ClearOutput
    If Application.Database Is Nothing Then
        Application.Trace "Open a project first."
    Else
        Application.Trace "Days without a resource: " & ListUnassignedBelow(Application.Database.ProjectRoot)
    End If
End Sub

' Returns the work of the tasks that it has listed.
Function ListUnassignedBelow(parent)
    Dim index, task, days
    days = 0
    For index = 0 To parent.TaskCount - 1
        Set task = parent.GetTaskAt(index)
        If task.TaskCount > 0 Then
            days = days + ListUnassignedBelow(task)
        ElseIf task.HasAssignment = 0 And task.IsMileStone = 0 And task.Progress < 100 Then
            Application.TraceObjectMessage task.Name, task
            days = days + task.Work
        End If
    Next
    ListUnassignedBelow = days
End Function
