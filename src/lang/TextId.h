#pragma once

namespace kalidor {

// The entries of the text table the code names, by window. The language files address them by
// these numbers, so a number never changes. A rule-table column's header and hint are named here
// and given to the column in its file layout (snmp/SnmpRulesFile.cpp, can/CanFrameFiles.cpp).
namespace TextId {
enum : int {
    // Main window
    Begin = 0, // steps 1..6 are entries 1..6
    NoConfiguration = 9,
    NoConfigurationLine2 = 10,
    OpenedConfiguration = 11,
    InfoHint = 12,
    OptionsHint = 13,
    CloseHint = 14,
    NewConfiguration = 15,
    OpenConfiguration = 16,
    UpdateDevice = 17,
    NoProjectOpen = 18,
    NewVersionLink = 19,
    SetCommunication = 20,
    SnmpManager = 21,
    NewConfigurationHint = 27,
    OpenConfigurationHint = 28,
    SetCommunicationHint = 29,
    SnmpManagerHint = 30,
    UpdateDeviceHint = 31,
    ReceiveFrames = 39,
    ReceiveFramesHint = 40,
    SendFrames = 41,
    SendFramesHint = 42,

    // New Configuration
    NewProjectName = 102,
    NewProjectOk = 103,
    NewProjectCancel = 104,
    ProjectNotCreated = 105,
    ProjectExists = 106,
    ProjectNameEmpty = 107,
    NewProjectNameHint = 108,
    NewProjectOkHint = 109,
    NewProjectCancelHint = 110,

    // Open Configuration
    OpenProjectList = 202,
    OpenProjectOk = 203,
    OpenProjectCancel = 204,
    OpenProjectListHint = 205,
    OpenProjectOkHint = 206,
    OpenProjectCancelHint = 207,

    // Software Options
    LanguagePage = 302,
    ConnectionPage = 303,
    SelectedLanguage = 304,
    LanguagePageBefore = 305, // "Page " + n + LanguagePageOf + pages
    LanguagePageOf = 306,
    PreviousPage = 307,
    NextPage = 308,
    EnableConnection = 309,
    EnableUpdateCheck = 310,
    CheckUpdateNow = 311,
    OptionsOk = 312,
    OptionsCancel = 313,
    UpdateAvailable = 314,
    NoUpdateAvailable = 315,
    SwitchLanguageBefore = 316, // + current language + SwitchLanguageTo + chosen + SwitchLanguageAfter
    SwitchLanguageTo = 317,
    SwitchLanguageAfter = 318,
    TablesPage = 319,
    EnterJumpOption = 320,
    DoubleClickFitOption = 321,

    // Set Communication
    CommunicationOk = 402,
    CommunicationCancel = 403,
    SnmpManagerGroup = 404,
    AddressLabel = 405,
    MaskLabel = 406,
    GatewayCheckBox = 407,
    StationNameLabel = 408,
    CollapseHint = 414,
    ExpandHint = 415,
    AddressByteHint = 416, // then the three other bytes
    MaskByteHint = 420,    // likewise
    GatewayHint = 424,
    GatewayByteHint = 425, // likewise
    StationNameHint = 429,
    FirstByteError = 444, // four address, four mask and four gateway messages, one per byte
    DiscardChanges = 469,
    CommunicationOkHint = 480,
    CommunicationCancelHint = 481,
    CanGroup = 592,
    BitRateLabel = 593,
    BitRateHint = 594,

    // SNMP rules: the dialog (buttons OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row in a
    // run from SnmpOk and from SnmpOkHint), then its columns' headers and hints
    SnmpCaption = 600,
    SnmpDescription = 601,
    SnmpOk = 602,
    SnmpNumberHeader = 608,
    SnmpEnableHeader = 609,
    SnmpAddressHeader = 610,
    SnmpVersionHeader = 611,
    SnmpCommunityHeader = 612,
    SnmpOidHeader = 613,
    SnmpTypeHeader = 614,
    SnmpModeHeader = 615,
    SnmpOnChangeHeader = 616,
    SnmpOnCommandHeader = 617,
    SnmpOnTimerHeader = 618,
    SnmpTimeHeader = 619,
    SnmpPositionHeader = 620,
    SnmpNumberBytesHeader = 621,
    SnmpMnemonicHeader = 622,
    SnmpEnableHint = 623,
    SnmpAddressHint = 624,
    SnmpVersionHint = 625,
    SnmpCommunityHint = 626,
    SnmpOidHint = 627,
    SnmpTypeHint = 628,
    SnmpModeHint = 629,
    SnmpOnChangeHint = 630,
    SnmpOnCommandHint = 631,
    SnmpOnTimerHint = 632,
    SnmpTimeHint = 633,
    SnmpPositionHint = 634,
    SnmpNumberBytesHint = 635,
    SnmpMnemonicHint = 636,
    SnmpErrorRow = 637,
    BadIpAddress = 638,
    FirstOidError = 639, // OID check result k has entry 638 + k
    BadTime = 645,
    BadNumberBytes = 646,
    SnmpDeleteQuestion = 647,
    SnmpOkHint = 648,
    SnmpConversionHeader = 654,
    SnmpConversionHint = 655,
    NoConversion = 656,
    SnmpCancelHeader = 660,
    SnmpCancelHint = 661,
    SnmpUserHeader = 662,
    SnmpAuthPassHeader = 663,
    SnmpPrivPassHeader = 664,
    SnmpSecurityLevelHeader = 665,
    SnmpAuthModeHeader = 666,
    SnmpPrivModeHeader = 667,
    SnmpUserHint = 668,
    SnmpAuthPassHint = 669,
    SnmpPrivPassHint = 670,
    SnmpSecurityLevelHint = 671,
    SnmpAuthModeHint = 672,
    SnmpPrivModeHint = 673,
    NoSecurityLevel = 683,
    NoAuthMode = 684,
    NoPrivMode = 685,
    ErrorInRows = 686, // + row + ErrorRowsAnd + row + SameRequest
    ErrorRowsAnd = 687,
    SameRequest = 688,
    TooManyCharacters = 689,

    // Update Device
    DeviceAddressLabel = 1006,
    UpdateOptionsLabel = 1014,
    FirmwareAndConfiguration = 1015,
    FirmwareOnly = 1016,
    ConfigurationOnly = 1017,
    ReadBack = 1018,
    UpdateCancel = 1019,
    ExecuteUpdate = 1020,
    DeviceAddressByteHint = 1021, // then the three other bytes
    UpdateOptionsHint = 1032,
    ReadBackHint = 1033,
    UpdateCancelHint = 1034,
    ExecuteUpdateHint = 1035,
    DeviceNotFound = 1036,
    CheckTheAddress = 1037,

    // Rule tables
    PasteOverUsedRow = 1100,
    WrongClipboard = 1101,
    NothingCopied = 1102,
    LastRowLost = 1103,
    CobIdBefore = 1104, // + value + one of the three below
    CobIdFits11Bits = 1105,
    CobIdNeeds29Bits = 1106,
    CobIdNoNumber = 1107,
    CobIdBeyond29Bits = 1108,
    DefaultCommParamsWarning = 1109, // %1 the default address, %2 the default bit rate
    EmptyRowBefore = 1110,           // + used row + EmptyRowAfter
    EmptyRowAfter = 1111,
    NoKeyCell = 1112,
    TooManyRowsBefore = 1113, // + rows + TooManyRowsAfter
    TooManyRowsAfter = 1114,
    CharacterBefore = 1115, // + character + CharacterAfter
    CharacterAfter = 1116,
    BadPosition = 1117, // + highest position
    NumberBytesBeyondByte = 1118,
    ValueBefore = 1119, // + value + ValueAfter + choices
    ValueAfter = 1120,
    BadStationName = 1121,
    UnreadableElement = 1122, // + element name
    KeptAs = 1123,
    WillKeepAside = 1124,
    MoreRowsThanTable = 1125,
    SameFrameRows = 1126, // + row + SameFrameAnd + row + SameFrameQuestion
    SameFrameAnd = 1127,
    SameFrameQuestion = 1128,
    TypingLimitBefore = 1129, // + limit + TypingLimitAfter
    ProjectNameNotAllowed = 1130,
    TypingLimitAfter = 1131,
    UpdaterNotStarted = 1132,
    UpdaterStillRunning = 1133,
    UpdaterEnded = 1134,
    UpdaterFailed = 1135, // + UpdaterExitStatus + status, or + UpdaterCrashed
    UpdaterExitStatus = 1136,
    UpdaterCrashed = 1137,
    AboutTitle = 1138,
    AboutSoftwareCode = 1139,
    AboutVersion = 1140,
    AboutDocumentCode = 1141,
    AboutLanguageVersion = 1142,
    AboutDataFolder = 1143,
    AboutOk = 1144,
    MenuProject = 1145,
    MenuNew = 1146,
    MenuOpen = 1147,
    MenuOpenRecent = 1148,
    MenuShowInFileManager = 1149,
    MenuQuit = 1150,
    MenuTools = 1151,
    MenuOptions = 1152,
    MenuHelp = 1153,
    MenuAbout = 1154,
    MenuReadMe = 1155,
    StatusNoProject = 1156,
    StatusBankWritten = 1157, // + date and time
    StatusBankNotWritten = 1158,
    RecentProjectGone = 1159, // + the project's name
    NoRecentProjects = 1160,
    DataArrayCaption = 1161,
    DataArrayDescription = 1162,
    DataFree = 1163, // then Written, Read, Written and read, Conflict, Unfed read: 1164..1168
    DataFindings = 1169,
    DataConflictAt = 1170,  // + position
    DataUnfedReadAt = 1171, // + position
    DataPastEndAt = 1172,   // + position
    DataWrittenBy = 1173,
    DataReadBy = 1174,
    DataRow = 1175, // table + DataRow + row number
    DataClose = 1176,
    MenuDataArray = 1177,
    DataPosition = 1178, // + position
    CsvLine = 1179,
    CsvNotUtf8 = 1180,
    CsvUnclosedQuote = 1181,
    CsvTextAfterQuote = 1182,
    CsvQuoteInValue = 1183,
    CsvNoHeader = 1184,
    CsvUnknownColumn = 1185, // + the name; then CsvKnownColumns + the names
    CsvKnownColumns = 1186,
    CsvDuplicateColumn = 1187, // + the name
    CsvValueCount = 1188,      // + values / columns
    CsvTooManyRows = 1189,     // + table rows
    ImportQuestion = 1190,
    ImportAdded = 1191,   // + count and rows
    ImportChanged = 1192, // + count and rows
    ImportRemoved = 1193, // + count and rows
    ImportSame = 1194,
    ExportCsv = 1195,
    ExportCsvHint = 1196,
    ImportCsv = 1197,
    ImportCsvHint = 1198,
    CsvFileFilter = 1199,
    Exported = 1200, // + count, then a line with the file
    PasteRefused = 1201,
    PasteNotItem = 1202,
    PasteNotCheckBox = 1203,
    PasteLineBreak = 1204,
    PasteOutside = 1205, // + count
    PasteMore = 1206,    // + count
    CopyNotBlock = 1207,
    ClipboardEmpty = 1208,
    CopyCells = 1209,
    PasteCells = 1210,
    CsvCell = 1211,  // + column name
    TableRow = 1212, // + row number
    CsvButton = 1213,
    CsvButtonHint = 1214,
    MenuExportTable = 1215,
    MenuImportTable = 1216,
    TryRule = 1217,
    TryRuleHint = 1218,
    TryPort = 1219,
    TryPortHint = 1220,
    TryValue = 1221,
    TryValueHint = 1222,
    TryBusy = 1223, // + row number
    TrySetQuestion = 1224,
    TryTrapQuestion = 1225,
    TryAnswer = 1226, // + name or OID = type value
    TryFits = 1227,
    TryIntOnString = 1228,    // + type
    TryStringOnNumber = 1229, // + type
    TryTooFewBytes = 1230,    // + needed > rule
    TryStringCut = 1231,      // + length > rule
    TryNoAnswer = 1232,
    TryUnknownUser = 1233,
    TryWrongDigest = 1234,
    TryUnsupportedLevel = 1235,
    TryDecryption = 1236,
    TryNotInTime = 1237,
    TryNoSuchObject = 1238,
    TryNoSuchInstance = 1239,
    TryEndOfMib = 1240,
    TryErrorStatus = 1241, // + status name
    TryWritten = 1242,
    TryTrapSent = 1243,
    TryFailed = 1244, // + reason
    TryBadAddress = 1245,
    TryBadOid = 1246,
    TryBadValue = 1247, // + value
    TryWrite = 1248,    // + type value + TryTo + OID
    TryTo = 1249,
    TryNotWritten = 1250,
    OidNameHint = 1251,   // + MIB name
    OidNameTurned = 1252, // + name = number
    MibProblems = 1253,
    TryNoAnswerV3 = 1254,
    TrySend = 1255,
    TryNotSent = 1256,
    MibsReading = 1260,
    MibTooManyFiles = 1261,       // %1 the bound, + first file
    MibTooMuchInAll = 1262,       // %1 bytes, + first file
    MibTooManyDefinitions = 1263, // %1 the bound, + first file
    MibTooManyInAll = 1264,       // %1 the bound, + first file
    MibTooDeep = 1265,            // %1 the bound, + first file
    MibTimeUp = 1266,             // %1 seconds, + first file
    MibAndMore = 1267,            // %1 files
    MibNoTemporaryFolder = 1268,  // + folder
    TryValueTooBig = 1275,        // + value (needed > rule)
    TryValueTooLong = 1276,       // + length > rule
    TryValueNotLatin1 = 1277,     // + U+XXXX
    TryValueNotInteger = 1278,    // + value
    TryIgnoredAnswers = 1279,     // + what was ignored
    TryInformConfirmed = 1280,
    TryAnswerNotAuthentic = 1281,
    TryEngineId = 1282, // + 0x engine ID
    TryInform = 1283,
    TryInformHint = 1284,
    TryInformNeedsV2 = 1285,
    TryInformQuestion = 1286,
    TrySendInform = 1287,      // + type value + TryTo + OID
    TryEngineIdNotKept = 1288, // + reason

    // Receive Frames: the dialog (buttons in a run from ReceiveOk and ReceiveOkHint, as above),
    // its columns' headers and hints (Byte2..Byte8 follow Byte1's), its messages
    ReceiveCaption = 1300,
    ReceiveDescription = 1301,
    ReceiveOk = 1302,
    ReceiveNumberHeader = 1308,
    ReceiveEnableHeader = 1309,
    ReceiveCobIdHeader = 1310,
    ReceiveTypeHeader = 1311,
    ReceiveDimHeader = 1312,
    ReceiveTimeOutHeader = 1313,
    ReceiveByte1Header = 1314,
    ReceiveMnemonicHeader = 1322,
    ReceiveOkHint = 1323,
    ReceiveEnableHint = 1329,
    ReceiveCobIdHint = 1330,
    ReceiveTypeHint = 1331,
    ReceiveDimHint = 1332,
    ReceiveTimeOutHint = 1334, // 1333 is no column's
    ReceiveByte1Hint = 1335,
    ReceiveMnemonicHint = 1343,
    ReceiveErrorRow = 1344,
    ReceiveBadCob11Bit = 1345,
    ReceiveBadCob29Bit = 1346,
    ReceiveBadDim = 1347,
    ReceiveBadTime = 1348,
    ReceiveBadByte1 = 1349, // + highest position + ReceiveOrNone
    ReceiveOrNone = 1350,
    ReceiveBadByte2 = 1351, // Byte3..Byte8 follow
    ReceiveDeleteQuestion = 1358,

    // Send Frames, numbered as Receive Frames; the OnCMD column came later, its texts last
    SendCaption = 1400,
    SendDescription = 1401,
    SendOk = 1402,
    SendNumberHeader = 1408,
    SendEnableHeader = 1409,
    SendCobIdHeader = 1410,
    SendTypeHeader = 1411,
    SendDimHeader = 1412,
    SendOnChangeHeader = 1413,
    SendOnTimerHeader = 1414,
    SendTimeHeader = 1415,
    SendByte1Header = 1416,
    SendMnemonicHeader = 1424,
    SendOkHint = 1425,
    SendEnableHint = 1431,
    SendCobIdHint = 1432,
    SendTypeHint = 1433,
    SendDimHint = 1434,
    SendOnChangeHint = 1435,
    SendOnTimerHint = 1436,
    SendTimeHint = 1437,
    SendByte1Hint = 1438,
    SendMnemonicHint = 1446,
    SendErrorRow = 1447,
    SendBadCob11Bit = 1448,
    SendBadCob29Bit = 1449,
    SendBadDim = 1450,
    SendBadTime = 1451,
    SendBadByte1 = 1452,
    SendOrNone = 1453,
    SendBadByte2 = 1454,
    SendDeleteQuestion = 1461,
    SendOnCommandHeader = 1462,
    SendOnCommandHint = 1463,

    // What a project file cannot take
    UnwritableBefore = 1380, // + character code + UnwritableAfter
    UnwritableAfter = 1381,
    PasteUnwritable = 1382,
    FileRoomBefore = 1383, // + bytes + FileRoomAfter
    FileRoomAfter = 1384,
    CsvHeaderRepeated = 1385,
    PutBack = 1386,
    UnwritableStationName = 1387,
    NeedsProject = 1388, // the hint of an entry that needs an open project

    // The errors of reading and saving files and of loading a project for the image, one entry
    // each in the order of ErrorText (common/ErrorWording.h), from here on
    ErrorTextsFirst = 1464,
};
} // namespace TextId

// The messages of a CAN frame table, each its own entry.
struct CanTableTexts {
    int errorRow;
    int cob11Bit;
    int cob29Bit;
    int dimension;
    int time;
    int byte1; // + highest position + orNone
    int orNone;
    int byte2; // Byte2 .. Byte8 are byte2 .. byte2 + 6, + highest position + orNone
};
inline constexpr CanTableTexts ReceiveTableTexts{
    TextId::ReceiveErrorRow, TextId::ReceiveBadCob11Bit, TextId::ReceiveBadCob29Bit, TextId::ReceiveBadDim,
    TextId::ReceiveBadTime,  TextId::ReceiveBadByte1,    TextId::ReceiveOrNone,      TextId::ReceiveBadByte2};
inline constexpr CanTableTexts SendTableTexts{TextId::SendErrorRow, TextId::SendBadCob11Bit, TextId::SendBadCob29Bit,
                                              TextId::SendBadDim,   TextId::SendBadTime,     TextId::SendBadByte1,
                                              TextId::SendOrNone,   TextId::SendBadByte2};

} // namespace kalidor
