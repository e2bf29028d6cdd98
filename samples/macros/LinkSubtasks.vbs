' Makes each subtask of the selected task wait for the one above it. Links that exist already are kept.
Option Explicit

Sub LinkSubtasks()
    Dim group, index, dependency
    Set group = Application.SelectedObject
    If Not IsTaskObject(group) Then
        Application.Trace "Select a task first."
        Exit Sub
    End If

    For index = 1 To group.TaskCount - 1
        If Not TaskWaitsFor(group.GetTaskAt(index), group.GetTaskAt(index - 1)) Then
            Set dependency = group.GetTaskAt(index).CreateDependency()
            Set dependency.Predecessor = group.GetTaskAt(index - 1)
        End If
    Next
End Sub

Function IsTaskObject(item)
    Const TaskClass = 3
    IsTaskObject = False
    If Not item Is Nothing Then IsTaskObject = (item.ClassType = TaskClass)
End Function

Function TaskWaitsFor(task, predecessor)
    Dim index, other
    TaskWaitsFor = False
    For index = 0 To task.DependencyCount - 1
        ' Reading the predecessor of a dependency that has none is an error.
        Set other = Nothing
        On Error Resume Next
        Set other = task.GetDependencyAt(index).Predecessor
        On Error GoTo 0
        If other Is predecessor Then TaskWaitsFor = True
    Next
End Function
