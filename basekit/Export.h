// Marks what each of the six libraries offers to the others.
#pragma once

#ifdef BASEKIT_EXPORTS
// Set while basekit itself is built, so that the marked classes go into the export table of its
// DLL.
#define BASEKIT_API __declspec(dllexport)
#else
// A library that uses basekit leaves BASEKIT_EXPORTS undefined and imports these classes, while
// its own macro still exports: one build can do both.
#define BASEKIT_API __declspec(dllimport)
#endif

#ifdef OBJSTORE_EXPORTS
#define OBJSTORE_API __declspec(dllexport)
#else
#define OBJSTORE_API __declspec(dllimport)
#endif

#ifdef PLANSTORE_EXPORTS
#define PLANSTORE_API __declspec(dllexport)
#else
#define PLANSTORE_API __declspec(dllimport)
#endif

#ifdef CONFIG_EXPORTS
#define CONFIG_API __declspec(dllexport)
#else
#define CONFIG_API __declspec(dllimport)
#endif

#ifdef SCHEDCORE_EXPORTS
#define SCHEDCORE_API __declspec(dllexport)
#else
#define SCHEDCORE_API __declspec(dllimport)
#endif

#ifdef PLANAUTO_EXPORTS
#define PLANAUTO_API __declspec(dllexport)
#else
#define PLANAUTO_API __declspec(dllimport)
#endif
