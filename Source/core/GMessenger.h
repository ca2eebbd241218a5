#pragma once
// The asynchronous message queue: the one way for worker threads, timers, start-up code and handlers
// still inside the object tree to reach model objects. Messages are posted from any thread and
// delivered later, on the GUI thread, by DeliverAllPendingMessages (the main window's message pump
// calls it every 500 ms).
//
// The queue drops a message equal to one already waiting (MessagesEqual), drops a repeat that follows
// the message just taken for delivery, and of the coalescing ids (186, 337, 174, 302, 175, 516)
// delivers only the last one waiting. One delivery pass takes at most the queue's length plus 100
// messages; what handlers post beyond that waits for the next pass.
//
// Owned data: a poster that sets ownsData hands the data to the queue, which frees it after delivery
// or removal. The message id fixes the data's form:
//   38, 175, 252, 267, 514, 557   a block from new of a trivially destructible type (38, 267: a
//                                 uint32_t object ID; 557: an ObjectIDPair)
//   40                            a new std::vector<uint32_t>
//   60, 603                       a new std::wstring
//   127, 288, 316, 317, 319       a new GFileRef, or an object of a class derived from it, passed as
//                                 a GFileRef*
// Any other id with owned data is a programming error (assertion; the data is not freed).
//
// Threads: every queue operation works under the recursive lock "MessagingMutex", tried 2000 times
// 1 ms apart. Handlers run on the GUI thread outside the lock, so they may post and may deliver.

#include "core/SAsyncMessage.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The delivery switch: while it is off, delivery passes deliver nothing and ClearPendingMessages
// removes nothing; posting goes on. The firmware update and the new-document command hold delivery
// back with it.
extern std::atomic<bool> gMessageDeliveryEnabled;

// Appends a copy of the message at the back of the queue, stamped with the place when it carries no
// source file yet; a message equal to one already waiting is dropped at once (its owned data freed).
void PostAsyncMessage(const SAsyncMessage& message, const char* sourceFile, const char* function,
                      int32_t line);
// As PostAsyncMessage, but at the front, and without dropping duplicates.
void PostFrontAsyncMessage(const SAsyncMessage& message, const char* sourceFile, const char* function,
                           int32_t line);
void PostAsyncMessageNoData(uint32_t targetID, int32_t messageID, const char* sourceFile,
                            const char* function, int32_t line);
void PostFrontAsyncMessageNoData(uint32_t targetID, int32_t messageID, const char* sourceFile,
                                 const char* function, int32_t line);
// PostAsyncMessageNoData to each ID in order.
void PostAsyncMessageToIDs(const std::vector<uint32_t>& targetIDs, int32_t messageID, const char* sourceFile,
                           const char* function, int32_t line);

// One delivery pass, on the GUI thread: each message goes to its target's Message (through the
// registry; a target that no longer exists receives nothing), then its owned data is freed.
void DeliverAllPendingMessages();

// Removes every waiting message with the id (any target), freeing the data they own.
void ClearPendingMessagesByMatchingID(int32_t messageID);
// Takes every waiting message with the id out of the queue and delivers each now, in queue order;
// nothing while delivery is held back.
void DeliverPendingMessagesByMatchingID(int32_t messageID);
// Removes every waiting message, freeing the data they own; nothing while delivery is held back.
void ClearPendingMessages();
// Removes every waiting message whatever the delivery switch says (at shutdown).
void DeleteAllPendingMessages();
bool IsMessageIdQueued(int32_t messageID);

// Frees the message's owned data by its message id and sets its data to null. A message without data
// or not owning it is left as it is.
void DeletePData(SAsyncMessage& message);
// Both given, same target and id, and then: neither has data; or both have data and, for 38, 252 and
// 514, the same pointer, for 60 equal texts, for 557 equal pairs. Other ids with data never compare
// equal.
bool MessagesEqual(const SAsyncMessage* a, const SAsyncMessage* b);
