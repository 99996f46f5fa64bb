#include "features/codegen/c_library_names.h"

#include <set>
#include <sstream>
#include <string>

#include "console/ascii_case.h"

namespace {

// Every identifier of letters and digits that glibc's C library headers declare or
// define with _GNU_SOURCE (the C standard headers, <strings.h>, <alloca.h>,
// <libintl.h>, <monetary.h>): their functions, which GCC also knows as built-ins
// (a variable named free or strlen clashes with the built-in even where no header
// declares it), types, objects and macros.
constexpr const char* libraryWords = R"(
CMPLX CMPLXF CMPLXF128 CMPLXF32 CMPLXF32X CMPLXF64 CMPLXF64X CMPLXL E2BIG EACCES EADDRINUSE
EADDRNOTAVAIL EADV EAFNOSUPPORT EAGAIN EALREADY EBADE EBADF EBADFD EBADMSG EBADR EBADRQC
EBADSLT EBFONT EBUSY ECANCELED ECHILD ECHRNG ECOMM ECONNABORTED ECONNREFUSED ECONNRESET
EDEADLK EDEADLOCK EDESTADDRREQ EDOM EDOTDOT EDQUOT EEXIST EFAULT EFBIG EHOSTDOWN
EHOSTUNREACH EHWPOISON EIDRM EILSEQ EINPROGRESS EINTR EINVAL EIO EISCONN EISDIR EISNAM
EKEYEXPIRED EKEYREJECTED EKEYREVOKED EL2HLT EL2NSYNC EL3HLT EL3RST ELIBACC ELIBBAD ELIBEXEC
ELIBMAX ELIBSCN ELNRNG ELOOP EMEDIUMTYPE EMFILE EMLINK EMSGSIZE EMULTIHOP ENAMETOOLONG
ENAVAIL ENETDOWN ENETRESET ENETUNREACH ENFILE ENOANO ENOBUFS ENOCSI ENODATA ENODEV ENOENT
ENOEXEC ENOKEY ENOLCK ENOLINK ENOMEDIUM ENOMEM ENOMSG ENONET ENOPKG ENOPROTOOPT ENOSPC ENOSR
ENOSTR ENOSYS ENOTBLK ENOTCONN ENOTDIR ENOTEMPTY ENOTNAM ENOTRECOVERABLE ENOTSOCK ENOTSUP
ENOTTY ENOTUNIQ ENXIO EOPNOTSUPP EOVERFLOW EOWNERDEAD EPERM EPFNOSUPPORT EPIPE EPROTO
EPROTONOSUPPORT EPROTOTYPE ERANGE EREMCHG EREMOTE EREMOTEIO ERESTART ERFKILL EROFS ESHUTDOWN
ESOCKTNOSUPPORT ESPIPE ESRCH ESRMNT ESTALE ESTRPIPE ETIME ETIMEDOUT ETOOMANYREFS ETXTBSY
EUCLEAN EUNATCH EUSERS EWOULDBLOCK EXDEV EXFULL I INFINITY MAXFLOAT MINSIGSTKSZ NAN NFDBITS
NGREG NSIG NZERO PRIX16 PRIX32 PRIX64 PRIX8 PRIXFAST16 PRIXFAST32 PRIXFAST64 PRIXFAST8
PRIXLEAST16 PRIXLEAST32 PRIXLEAST64 PRIXLEAST8 PRIXMAX PRIXPTR PRId16 PRId32 PRId64 PRId8
PRIdFAST16 PRIdFAST32 PRIdFAST64 PRIdFAST8 PRIdLEAST16 PRIdLEAST32 PRIdLEAST64 PRIdLEAST8
PRIdMAX PRIdPTR PRIi16 PRIi32 PRIi64 PRIi8 PRIiFAST16 PRIiFAST32 PRIiFAST64 PRIiFAST8
PRIiLEAST16 PRIiLEAST32 PRIiLEAST64 PRIiLEAST8 PRIiMAX PRIiPTR PRIo16 PRIo32 PRIo64 PRIo8
PRIoFAST16 PRIoFAST32 PRIoFAST64 PRIoFAST8 PRIoLEAST16 PRIoLEAST32 PRIoLEAST64 PRIoLEAST8
PRIoMAX PRIoPTR PRIu16 PRIu32 PRIu64 PRIu8 PRIuFAST16 PRIuFAST32 PRIuFAST64 PRIuFAST8
PRIuLEAST16 PRIuLEAST32 PRIuLEAST64 PRIuLEAST8 PRIuMAX PRIuPTR PRIx16 PRIx32 PRIx64 PRIx8
PRIxFAST16 PRIxFAST32 PRIxFAST64 PRIxFAST8 PRIxLEAST16 PRIxLEAST32 PRIxLEAST64 PRIxLEAST8
PRIxMAX PRIxPTR SCNd16 SCNd32 SCNd64 SCNd8 SCNdFAST16 SCNdFAST32 SCNdFAST64 SCNdFAST8
SCNdLEAST16 SCNdLEAST32 SCNdLEAST64 SCNdLEAST8 SCNdMAX SCNdPTR SCNi16 SCNi32 SCNi64 SCNi8
SCNiFAST16 SCNiFAST32 SCNiFAST64 SCNiFAST8 SCNiLEAST16 SCNiLEAST32 SCNiLEAST64 SCNiLEAST8
SCNiMAX SCNiPTR SCNo16 SCNo32 SCNo64 SCNo8 SCNoFAST16 SCNoFAST32 SCNoFAST64 SCNoFAST8
SCNoLEAST16 SCNoLEAST32 SCNoLEAST64 SCNoLEAST8 SCNoMAX SCNoPTR SCNu16 SCNu32 SCNu64 SCNu8
SCNuFAST16 SCNuFAST32 SCNuFAST64 SCNuFAST8 SCNuLEAST16 SCNuLEAST32 SCNuLEAST64 SCNuLEAST8
SCNuMAX SCNuPTR SCNx16 SCNx32 SCNx64 SCNx8 SCNxFAST16 SCNxFAST32 SCNxFAST64 SCNxFAST8
SCNxLEAST16 SCNxLEAST32 SCNxLEAST64 SCNxLEAST8 SCNxMAX SCNxPTR SIGABRT SIGALRM SIGBUS
SIGCHLD SIGCLD SIGCONT SIGFPE SIGHUP SIGILL SIGINT SIGIO SIGIOT SIGKILL SIGPIPE SIGPOLL
SIGPROF SIGPWR SIGQUIT SIGRTMAX SIGRTMIN SIGSEGV SIGSTKFLT SIGSTKSZ SIGSTOP SIGSYS SIGTERM
SIGTRAP SIGTSTP SIGTTIN SIGTTOU SIGURG SIGUSR1 SIGUSR2 SIGVTALRM SIGWINCH SIGXCPU SIGXFSZ
SNAN SNANF SNANF128 SNANF32 SNANF32X SNANF64 SNANF64X SNANL WCONTINUED WEXITED WEXITSTATUS
WIFCONTINUED WIFEXITED WIFSIGNALED WIFSTOPPED WNOHANG WNOWAIT WSTOPPED WSTOPSIG WTERMSIG
WUNTRACED a64l abort abs access acct acos acosf acosf128 acosf32 acosf32x acosf64 acosf64x
acosh acoshf acoshf128 acoshf32 acoshf32x acoshf64 acoshf64x acoshl acosl alarm alloca and
arc4random asctime asin asinf asinf128 asinf32 asinf32x asinf64 asinf64x asinh asinhf
asinhf128 asinhf32 asinhf32x asinhf64 asinhf64x asinhl asinl asprintf assert atan atan2
atan2f atan2f128 atan2f32 atan2f32x atan2f64 atan2f64x atan2l atanf atanf128 atanf32
atanf32x atanf64 atanf64x atanh atanhf atanhf128 atanhf32 atanhf32x atanhf64 atanhf64x
atanhl atanl atexit atof atoi atol atoll basename bcmp bcopy be16toh be32toh be64toh
bindtextdomain bitand bitor brk bsearch bzero c16rtomb c32rtomb c8rtomb cabs cabsf cabsf128
cabsf32 cabsf32x cabsf64 cabsf64x cabsl cacos cacosf cacosf128 cacosf32 cacosf32x cacosf64
cacosf64x cacosh cacoshf cacoshf128 cacoshf32 cacoshf32x cacoshf64 cacoshf64x cacoshl cacosl
calcnt calloc canonicalize canonicalizef canonicalizef128 canonicalizef32 canonicalizef32x
canonicalizef64 canonicalizef64x canonicalizel carg cargf cargf128 cargf32 cargf32x cargf64
cargf64x cargl casin casinf casinf128 casinf32 casinf32x casinf64 casinf64x casinh casinhf
casinhf128 casinhf32 casinhf32x casinhf64 casinhf64x casinhl casinl catan catanf catanf128
catanf32 catanf32x catanf64 catanf64x catanh catanhf catanhf128 catanhf32 catanhf32x
catanhf64 catanhf64x catanhl catanl cbrt cbrtf cbrtf128 cbrtf32 cbrtf32x cbrtf64 cbrtf64x
cbrtl ccos ccosf ccosf128 ccosf32 ccosf32x ccosf64 ccosf64x ccosh ccoshf ccoshf128 ccoshf32
ccoshf32x ccoshf64 ccoshf64x ccoshl ccosl ceil ceilf ceilf128 ceilf32 ceilf32x ceilf64
ceilf64x ceill cexp cexpf cexpf128 cexpf32 cexpf32x cexpf64 cexpf64x cexpl chdir chown
chroot cimag cimagf cimagf128 cimagf32 cimagf32x cimagf64 cimagf64x cimagl clearenv clock
clog clog10 clog10f clog10f128 clog10f32 clog10f32x clog10f64 clog10f64x clog10l clogf
clogf128 clogf32 clogf32x clogf64 clogf64x clogl close closefrom compl complex confstr conj
conjf conjf128 conjf32 conjf32x conjf64 conjf64x conjl constant copysign copysignf
copysignf128 copysignf32 copysignf32x copysignf64 copysignf64x copysignl cos cosf cosf128
cosf32 cosf32x cosf64 cosf64x cosh coshf coshf128 coshf32 coshf32x coshf64 coshf64x coshl
cosl cpow cpowf cpowf128 cpowf32 cpowf32x cpowf64 cpowf64x cpowl cproj cprojf cprojf128
cprojf32 cprojf32x cprojf64 cprojf64x cprojl cr2 creal crealf crealf128 crealf32 crealf32x
crealf64 crealf64x creall crypt cs csin csinf csinf128 csinf32 csinf32x csinf64 csinf64x
csinh csinhf csinhf128 csinhf32 csinhf32x csinhf64 csinhf64x csinhl csinl csqrt csqrtf
csqrtf128 csqrtf32 csqrtf32x csqrtf64 csqrtf64x csqrtl ctan ctanf ctanf128 ctanf32 ctanf32x
ctanf64 ctanf64x ctanh ctanhf ctanhf128 ctanhf32 ctanhf32x ctanhf64 ctanhf64x ctanhl ctanl
ctime cuserid cwd dadd daddl daemon daylight dcgettext dcngettext ddiv ddivl dfma dfmal
dgettext difftime div dmul dmull dngettext drand48 drem dremf dreml dsqrt dsqrtl dsub dsubl
dup dup2 dup3 dysize eaccess ecvt eflags element endusershell environ erand48 erf erfc erfcf
erfcf128 erfcf32 erfcf32x erfcf64 erfcf64x erfcl erff erff128 erff32 erff32x erff64 erff64x
erfl err errcnt errno esterror euidaccess execl execle execlp execv execve execveat execvp
execvpe exit exp exp10 exp10f exp10f128 exp10f32 exp10f32x exp10f64 exp10f64x exp10l exp2
exp2f exp2f128 exp2f32 exp2f32x exp2f64 exp2f64x exp2l expf expf128 expf32 expf32x expf64
expf64x expl expm1 expm1f expm1f128 expm1f32 expm1f32x expm1f64 expm1f64x expm1l exponent
f32add f32addf128 f32addf32x f32addf64 f32addf64x f32div f32divf128 f32divf32x f32divf64
f32divf64x f32fma f32fmaf128 f32fmaf32x f32fmaf64 f32fmaf64x f32mul f32mulf128 f32mulf32x
f32mulf64 f32mulf64x f32sqrt f32sqrtf128 f32sqrtf32x f32sqrtf64 f32sqrtf64x f32sub
f32subf128 f32subf32x f32subf64 f32subf64x f32xadd f32xaddf128 f32xaddf64 f32xaddf64x
f32xdiv f32xdivf128 f32xdivf64 f32xdivf64x f32xfma f32xfmaf128 f32xfmaf64 f32xfmaf64x
f32xmul f32xmulf128 f32xmulf64 f32xmulf64x f32xsqrt f32xsqrtf128 f32xsqrtf64 f32xsqrtf64x
f32xsub f32xsubf128 f32xsubf64 f32xsubf64x f64add f64addf128 f64addf64x f64div f64divf128
f64divf64x f64fma f64fmaf128 f64fmaf64x f64mul f64mulf128 f64mulf64x f64sqrt f64sqrtf128
f64sqrtf64x f64sub f64subf128 f64subf64x f64xadd f64xaddf128 f64xdiv f64xdivf128 f64xfma
f64xfmaf128 f64xmul f64xmulf128 f64xsqrt f64xsqrtf128 f64xsub f64xsubf128 fabs fabsf
fabsf128 fabsf32 fabsf32x fabsf64 fabsf64x fabsl faccessat fadd faddl fchdir fchown fchownat
fcloseall fcvt fdatasync fdim fdimf fdimf128 fdimf32 fdimf32x fdimf64 fdimf64x fdiml fdiv
fdivl feclearexcept fedisableexcept feenableexcept fegetenv fegetexcept fegetexceptflag
fegetmode fegetround feholdexcept feraiseexcept fesetenv fesetexcept fesetexceptflag
fesetmode fesetround fetestexcept fetestexceptflag feupdateenv fexecve ffma ffmal ffs ffsl
ffsll fgetpos64 finite finitef finitel floor floorf floorf128 floorf32 floorf32x floorf64
floorf64x floorl fma fmaf fmaf128 fmaf32 fmaf32x fmaf64 fmaf64x fmal fmax fmaxf fmaxf128
fmaxf32 fmaxf32x fmaxf64 fmaxf64x fmaximum fmaximumf fmaximumf128 fmaximumf32 fmaximumf32x
fmaximumf64 fmaximumf64x fmaximuml fmaxl fmaxmag fmaxmagf fmaxmagf128 fmaxmagf32 fmaxmagf32x
fmaxmagf64 fmaxmagf64x fmaxmagl fmin fminf fminf128 fminf32 fminf32x fminf64 fminf64x
fminimum fminimumf fminimumf128 fminimumf32 fminimumf32x fminimumf64 fminimumf64x fminimuml
fminl fminmag fminmagf fminmagf128 fminmagf32 fminmagf32x fminmagf64 fminmagf64x fminmagl
fmod fmodf fmodf128 fmodf32 fmodf32x fmodf64 fmodf64x fmodl fmul fmull fop fopen64
fopencookie fork fpathconf fpclassify fpregs fpstate fptr free freopen64 freq frexp frexpf
frexpf128 frexpf32 frexpf32x frexpf64 frexpf64x frexpl fromfp fromfpf fromfpf128 fromfpf32
fromfpf32x fromfpf64 fromfpf64x fromfpl fromfpx fromfpxf fromfpxf128 fromfpxf32 fromfpxf32x
fromfpxf64 fromfpxf64x fromfpxl fs fseeko64 fsetpos64 fsqrt fsqrtl fsub fsubl fsync ftello64
ftruncate ftruncate64 ftw gamma gammaf gammal gcvt getcwd getdate getdomainname
getdtablesize getegid getentropy getenv geteuid getgid getgroups gethostid gethostname
getloadavg getlogin getopt getpagesize getpass getpayload getpayloadf getpayloadf128
getpayloadf32 getpayloadf32x getpayloadf64 getpayloadf64x getpayloadl getpgid getpgrp getpid
getppid getpt getresgid getresuid getsid getsubopt gettext gettid getuid getusershell getw
getwd gmtime grantpt gregs grouping gs gsignal htobe16 htobe32 htobe64 htole16 htole32
htole64 hypot hypotf hypotf128 hypotf32 hypotf32x hypotf64 hypotf64x hypotl ilogb ilogbf
ilogbf128 ilogbf32 ilogbf32x ilogbf64 ilogbf64x ilogbl imaxabs imaxdiv index initstate
isalnum isalpha isascii isatty isblank iscanonical iscntrl isctype isdigit iseqsig isfinite
isgraph isgreater isgreaterequal isinf isinff isinfl isless islessequal islessgreater
islower isnan isnanf isnanl isnormal isprint ispunct issignaling isspace issubnormal
isunordered isupper isxdigit iszero itimerspec j0 j0f j0f128 j0f32 j0f32x j0f64 j0f64x j0l
j1 j1f j1f128 j1f32 j1f32x j1f64 j1f64x j1l jitcnt jitter jn jnf jnf128 jnf32 jnf32x jnf64
jnf64x jnl jrand48 kill killpg l64a labs lchown lcong48 ldexp ldexpf ldexpf128 ldexpf32
ldexpf32x ldexpf64 ldexpf64x ldexpl ldiv le16toh le32toh le64toh lgamma lgammaf lgammaf128
lgammaf32 lgammaf32x lgammaf64 lgammaf64x lgammal link linkat linux llabs lldiv llogb llogbf
llogbf128 llogbf32 llogbf32x llogbf64 llogbf64x llogbl llrint llrintf llrintf128 llrintf32
llrintf32x llrintf64 llrintf64x llrintl llround llroundf llroundf128 llroundf32 llroundf32x
llroundf64 llroundf64x llroundl localtime lockf lockf64 log log10 log10f log10f128 log10f32
log10f32x log10f64 log10f64x log10l log1p log1pf log1pf128 log1pf32 log1pf32x log1pf64
log1pf64x log1pl log2 log2f log2f128 log2f32 log2f32x log2f64 log2f64x log2l logb logbf
logbf128 logbf32 logbf32x logbf64 logbf64x logbl logf logf128 logf32 logf32x logf64 logf64x
logl longjmp lrand48 lrint lrintf lrintf128 lrintf32 lrintf32x lrintf64 lrintf64x lrintl
lround lroundf lroundf128 lroundf32 lroundf32x lroundf64 lroundf64x lroundl lseek lseek64
magic1 malloc maxerror mblen mbrtoc16 mbrtoc32 mbrtoc8 mbstowcs mbtowc memccpy memchr memcmp
memcpy memfrob memmem memmove mempcpy memrchr memset mkdtemp mkostemp mkostemp64 mkostemps
mkostemps64 mkstemp mkstemp64 mkstemps mkstemps64 mktemp mktime modes modf modff modff128
modff32 modff32x modff64 modff64x modfl mrand48 mxcsr nan nanf nanf128 nanf32 nanf32x nanf64
nanf64x nanl nanosleep nearbyint nearbyintf nearbyintf128 nearbyintf32 nearbyintf32x
nearbyintf64 nearbyintf64x nearbyintl nextafter nextafterf nextafterf128 nextafterf32
nextafterf32x nextafterf64 nextafterf64x nextafterl nextdown nextdownf nextdownf128
nextdownf32 nextdownf32x nextdownf64 nextdownf64x nextdownl nexttoward nexttowardf
nexttowardl nextup nextupf nextupf128 nextupf32 nextupf32x nextupf64 nextupf64x nextupl
ngettext nice not nrand48 obstack offset oldmask optarg opterr optind optopt or pathconf
pause pipe pipe2 pow powf powf128 powf32 powf32x powf64 powf64x powl ppsfreq pread pread64
precision profil pselect psiginfo psignal ptsname putenv putw pwrite pwrite64 qecvt qfcvt
qgcvt qsort quot r10 r11 r12 r13 r14 r15 r8 r9 raise rand random rawmemchr rax rbp rbx rcx
rdi rdp rdx read readlink readlinkat realloc reallocarray realpath rem remainder remainderf
remainderf128 remainderf32 remainderf32x remainderf64 remainderf64x remainderl remquo
remquof remquof128 remquof32 remquof32x remquof64 remquof64x remquol renameat2 revoke rindex
rint rintf rintf128 rintf32 rintf32x rintf64 rintf64x rintl rip rmdir round roundeven
roundevenf roundevenf128 roundevenf32 roundevenf32x roundevenf64 roundevenf64x roundevenl
roundf roundf128 roundf32 roundf32x roundf64 roundf64x roundl rpmatch rptr rsi rsp sbrk
scalb scalbf scalbl scalbln scalblnf scalblnf128 scalblnf32 scalblnf32x scalblnf64
scalblnf64x scalblnl scalbn scalbnf scalbnf128 scalbnf32 scalbnf32x scalbnf64 scalbnf64x
scalbnl seed48 seek select setbuffer setdomainname setegid setenv seteuid setgid sethostid
sethostname setjmp setlinebuf setlogin setpayload setpayloadf setpayloadf128 setpayloadf32
setpayloadf32x setpayloadf64 setpayloadf64x setpayloadl setpayloadsig setpayloadsigf
setpayloadsigf128 setpayloadsigf32 setpayloadsigf32x setpayloadsigf64 setpayloadsigf64x
setpayloadsigl setpgid setpgrp setregid setresgid setresuid setreuid setsid setstate setuid
setusershell shift sigaction sigaddset sigaltstack sigandset sigblock sigcontext sigdelset
sigemptyset sigevent sigfillset siggetmask sighold sigignore siginterrupt sigisemptyset
sigismember siglongjmp sigmask signal signbit signgam significand significandf significandl
sigorset sigpause sigpending sigprocmask sigqueue sigrelse sigreturn sigset sigsetjmp
sigsetmask sigstack sigsuspend sigtimedwait sigval sigwait sigwaitinfo sin sincos sincosf
sincosf128 sincosf32 sincosf32x sincosf64 sincosf64x sincosl sinf sinf128 sinf32 sinf32x
sinf64 sinf64x sinh sinhf sinhf128 sinhf32 sinhf32x sinhf64 sinhf64x sinhl sinl sleep sqrt
sqrtf sqrtf128 sqrtf32 sqrtf32x sqrtf64 sqrtf64x sqrtl srand srand48 srandom ssignal stabil
state status stbcnt stpcpy stpncpy strcasecmp strcasestr strcat strchr strchrnul strcmp
strcoll strcpy strcspn strdup strdupa strerror strfmon strfromd strfromf strfromf128
strfromf32 strfromf32x strfromf64 strfromf64x strfroml strfry strftime strlen strncasecmp
strncat strncmp strncpy strndup strndupa strnlen strpbrk strptime strrchr strsep strsignal
strspn strstr strtod strtof strtof128 strtof32 strtof32x strtof64 strtof64x strtoimax strtok
strtol strtold strtoll strtoq strtoul strtoull strtoumax strtouq strverscmp strxfrm swab swd
symlink symlinkat sync syncfs syscall sysconf system tai tan tanf tanf128 tanf32 tanf32x
tanf64 tanf64x tanh tanhf tanhf128 tanhf32 tanhf32x tanhf64 tanhf64x tanhl tanl tcgetpgrp
tcsetpgrp textdomain tgamma tgammaf tgammaf128 tgammaf32 tgammaf32x tgammaf64 tgammaf64x
tgammal tgkill tick time timegm timelocal timespec timeval timex timezone tmpfile64 toascii
tolerance tolower totalorder totalorderf totalorderf128 totalorderf32 totalorderf32x
totalorderf64 totalorderf64x totalorderl totalordermag totalordermagf totalordermagf128
totalordermagf32 totalordermagf32x totalordermagf64 totalordermagf64x totalordermagl toupper
towctrans trapno trunc truncate truncate64 truncf truncf128 truncf32 truncf32x truncf64
truncf64x truncl ttyname ttyslot tzname tzset ualarm ufromfp ufromfpf ufromfpf128 ufromfpf32
ufromfpf32x ufromfpf64 ufromfpf64x ufromfpl ufromfpx ufromfpxf ufromfpxf128 ufromfpxf32
ufromfpxf32x ufromfpxf64 ufromfpxf64x ufromfpxl uint ulong unix unlink unlinkat unlockpt
unsetenv ushort usleep valloc vasprintf vfork vhangup wcschrnul wcstof128 wcstof32 wcstof32x
wcstof64 wcstof64x wcstoimax wcstombs wcstoq wcstoumax wcstouq wctomb wctrans wmempcpy write
xor y0 y0f y0f128 y0f32 y0f32x y0f64 y0f64x y0l y1 y1f y1f128 y1f32 y1f32x y1f64 y1f64x y1l
ymmh yn ynf ynf128 ynf32 ynf32x ynf64 ynf64x ynl
)";

const std::set<std::string>& libraryUpper() {
    static const std::set<std::string> words = [] {
        std::set<std::string> upper;
        std::istringstream in(libraryWords);
        for (std::string word; in >> word;) upper.insert(upperAscii(word));
        return upper;
    }();
    return words;
}

}  // namespace

bool isCLibraryName(std::string_view name) {
    return libraryUpper().count(upperAscii(name)) != 0;
}
